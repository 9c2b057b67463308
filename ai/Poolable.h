#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::AI {

class Resetor;

// The idle instances of one template, the last one parked on top.
using PoolStack = std::vector<Engine::Ref<Engine::GameObject>>;

// An instance made by the template pool: it knows its template's stack and the pool's holder, so it can park
// itself, and can do so by itself a while after each time it is taken out. A copy of an instance stays an
// instance of the same template and parks in the same stack.
class Poolable : public Engine::Behaviour {
public:
    // Restarts the return timer on every reuse, since taking an instance out of the hidden holder enables it.
    void OnEnable() override;
    void Update() override;

    // Whether the last Pop created this instance rather than reusing it.
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }

    // The automatic return delay, counted from now and from every later reuse; zero or less cancels the
    // automatic return.
    void UpdatePushTime(float pushTime);
    float AutoPushTime() const { return autoPushTime; }
    const DurationTimer& AutoPushTimer() const { return autoPushTimer; }

    void Register(std::shared_ptr<PoolStack> stack, Engine::Transform* holder);
    // Parks the object: on top of its stack and under the hidden holder. Parking a parked object is refused
    // with a warning, since the pool would hand it out twice.
    void Push();

    // The Resetor of this object, looked up once; may be null.
    Resetor* GetResetor();

private:
    bool isNew = false;
    float autoPushTime = -1.0f;
    std::shared_ptr<PoolStack> poolables;
    Engine::Ref<Engine::Transform> inactiveParent;
    DurationTimer autoPushTimer;
    Engine::Ref<Resetor> resetor;
    bool resetorSearched = false;
};

}  // namespace App::AI
