#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace App {

class Health;

// Shows a blood object for a few seconds after its object's Health dies. Disabled while nothing is shown,
// so that it costs nothing per frame.
class DeathBloodManager : public Engine::Behaviour, public IResetable {
public:
    static constexpr float ShowSeconds = 3.0f;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void ResetStates() override;

    Engine::GameObject* BloodObject() const { return bloodObject.Get(); }
    void SetBloodObject(Engine::GameObject* value) { bloodObject = value; }

private:
    void HandleDie();
    void Hide();

    Engine::Ref<Engine::GameObject> bloodObject;
    Engine::Ref<Health> health;
    DurationTimer hideBloodTimer;
    Engine::EventHandle dieHandle;
};

}  // namespace App
