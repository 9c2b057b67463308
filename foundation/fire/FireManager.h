#pragma once

#include "foundation/fire/IVehicleFire.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace App {

// The fire-fighting side of a vehicle or a wreck: whether it burns, whether it is a wreck, and how long
// water has cooled it. The fire belongs to the vehicle's explosion component or, on a wreck without one,
// to a fire object of the scene.
class FireManager : public Engine::Behaviour {
public:
    static constexpr float MinimalEstinguishTime = 3.0f;

    void OnCreate() override;
    // Cooling that stops before the fire is out counts for nothing once the object stops burning.
    void Update() override;

    bool IsInFire();
    bool IsWreck() const;
    // Adds that much cooling; true when it put the fire out (the count then starts over).
    bool CoolDown(float deltaTime);

    // Cooling received since the fire last burned uncooled; -1 when none.
    float CurrentExtinguishDuration() const { return currentExtinguishDuration; }

    Engine::GameObject* WreckFire() const { return wreckFire.Get(); }
    void SetWreckFire(Engine::GameObject* value) { wreckFire = value; }

private:
    Engine::Ref<Engine::GameObject> wreckFire;
    Engine::Ref<IVehicleFire> vehicleExplosion;
    float currentExtinguishDuration = -1.0f;
};

}  // namespace App
