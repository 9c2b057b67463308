/*
 * Serves copies of a source from a stack of idle instances kept under that source's id, and builds
 * a new one only when the stack yields none. The Pop overloads all end in PopFrom and differ in
 * the builder they hand it. OnCreate has to run first, since PopFrom refuses to work without the
 * holder made there. Nothing here puts instances back: each one's Poolable is given the stack and
 * the holder for that.
 */
#include "ai/SmartPooler.h"

#include "ai/Resetor.h"
#include "platform/core/Debug.h"

namespace App::AI {

void SmartPooler::OnCreate() {
    Engine::GameObject* holder = Engine::GameObject::Create("InactiveParent", &Transform());
    // An object under an inactive parent is inactive whatever its own flag says, so hanging an
    // instance here is enough to put it to sleep.
    holder->SetActive(false);
    inactiveParent = &holder->Transform();
}

Engine::GameObject* SmartPooler::Pop(const Engine::Template& source, const glm::vec3& position,
                                     const glm::quat& rotation) {
    Poolable* poolable = nullptr;
    return Pop(source, poolable, position, rotation);
}

Engine::GameObject* SmartPooler::Pop(const Engine::Template& source, Poolable*& poolable, const glm::vec3& position,
                                     const glm::quat& rotation) {
    return PopFrom(
        source, source.Name(), [&] { return Engine::Instantiate(source, position, rotation); }, poolable, position,
        rotation);
}

Engine::GameObject* SmartPooler::Pop(const Engine::GameObject& source, const glm::vec3& position,
                                     const glm::quat& rotation) {
    Poolable* poolable = nullptr;
    return Pop(source, poolable, position, rotation);
}

Engine::GameObject* SmartPooler::Pop(const Engine::GameObject& source, Poolable*& poolable, const glm::vec3& position,
                                     const glm::quat& rotation) {
    // Checked before the source's name and id are read; PopFrom is not reached on this path, so
    // poolable is cleared here.
    if (!source.IsAlive()) {
        Engine::Debug::LogError("SmartPooler '{0}' was asked for a copy of a destroyed object.", GameObject().Name());
        poolable = nullptr;
        return nullptr;
    }
    return PopFrom(
        source, source.Name(), [&] { return Engine::Instantiate(source, position, rotation); }, poolable, position,
        rotation);
}

const PoolStack* SmartPooler::PooledObjects(const Engine::Object& source) const {
    // Uses find rather than operator[], so that asking about an unknown source does not add an
    // entry for it.
    auto found = pooledObjects.find(source.InstanceId());
    return found == pooledObjects.end() ? nullptr : found->second.get();
}

Engine::GameObject* SmartPooler::PopFrom(const Engine::Object& source, const std::string& sourceName,
                                         const Builder& build, Poolable*& poolable, const glm::vec3& position,
                                         const glm::quat& rotation) {
    poolable = nullptr;
    if (!inactiveParent) {
        Engine::Debug::LogError("SmartPooler '{0}' has no holder for idle instances of '{1}'.", GameObject().Name(),
                                sourceName);
        return nullptr;
    }
    // References into an unordered_map survive a rehash, so this one holds even if building the
    // instance leads to another Pop that adds a source.
    std::shared_ptr<PoolStack>& stack = pooledObjects[source.InstanceId()];
    if (!stack) stack = std::make_shared<PoolStack>();

    Engine::GameObject* instance = TakeIdle(*stack);
    const bool isNew = instance == nullptr;
    if (isNew) {
        instance = build();
        if (!instance) {
            Engine::Debug::LogError("SmartPooler '{0}' could not build an instance of '{1}'.", GameObject().Name(),
                                    sourceName);
            return nullptr;
        }
    } else {
        // Placed while still under the inactive holder, so it does not wake at the pose it was
        // left in. A new instance got its pose from the builder.
        instance->Transform().SetPositionAndRotation(position, rotation);
    }
    // Registering a reused instance again changes nothing, unless its Poolable was removed while it was idle.
    poolable = instance->GetComponent<Poolable>();
    if (!poolable) poolable = instance->AddComponent<Poolable>();
    poolable->Register(stack, inactiveParent.Get());
    poolable->SetIsNew(isNew);

    instance->Transform().SetParent(nullptr);
    if (!instance->ActiveSelf()) instance->SetActive(true);
    // Last, so the reset works on an instance that is already placed, detached and switched on.
    if (Resetor* resetor = poolable->GetResetor()) resetor->ResetStates();
    return instance;
}

Engine::GameObject* SmartPooler::TakeIdle(PoolStack& stack) {
    // Last in, first out. With A at the bottom and two destroyed instances above it, two passes
    // discard those and the third returns A, leaving the stack empty.
    while (!stack.empty()) {
        Engine::GameObject* top = stack.back().Get();
        stack.pop_back();
        if (top) return top;
    }
    return nullptr;
}

}  // namespace App::AI
