/*
 * Parks a pooled object on its template's shared stack and under the holder, either on request or
 * when the timer armed by OnEnable or UpdatePushTime ends. Register must come first, or Push only
 * logs an error.
 */
#include "ai/Poolable.h"

#include <algorithm>

#include "ai/Resetor.h"
#include "platform/core/Debug.h"

namespace App::AI {

void Poolable::OnEnable() {
    if (autoPushTime > 0.0f) autoPushTimer.Run(autoPushTime);
}

void Poolable::Update() {
    if (!autoPushTimer.Done()) return;
    // Stopped before the push, so that a refused one is not tried and logged again every frame.
    autoPushTimer.Stop();
    Push();
}

void Poolable::UpdatePushTime(float pushTime) {
    autoPushTime = pushTime;
    if (autoPushTime > 0.0f)
        autoPushTimer.Run(autoPushTime);
    else
        autoPushTimer.Stop();
}

void Poolable::Register(std::shared_ptr<PoolStack> stack, Engine::Transform* holder) {
    poolables = std::move(stack);
    inactiveParent = holder;
}

void Poolable::Push() {
    if (!poolables || !inactiveParent) {
        Engine::Debug::LogError("Poolable '{0}' has no pool to go back to.", GameObject().Name());
        return;
    }
    Engine::GameObject* self = &GameObject();
    if (std::ranges::any_of(*poolables, [self](const Engine::Ref<Engine::GameObject>& idle) { return idle == self; })) {
        Engine::Debug::LogWarning("Poolable '{0}' is already in its pool.", self->Name());
        return;
    }
    poolables->emplace_back(self);
    Transform().SetParent(inactiveParent.Get());
}

Resetor* Poolable::GetResetor() {
    // The flag remembers a miss too, so an object without a Resetor is searched only once.
    if (!resetorSearched) {
        resetorSearched = true;
        resetor = GetComponent<Resetor>();
    }
    return resetor.Get();
}

}  // namespace App::AI
