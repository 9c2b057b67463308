#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Collider;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles::Airplane {

// One wheel of an airplane: whether it stands on the ground, and which collider is its own, so that a touch-down
// on the wheels is told apart from a crash.
class AirplaneWheel : public Engine::Behaviour {
public:
    // Radius of the sphere around the wheel within which ground counts as under it.
    static constexpr float GroundReach = 1.0f;

    void Start() override;

    Engine::Collider* Collider() const { return collider.Get(); }
    Engine::WheelCollider* WheelCollider() const { return wheelCollider.Get(); }
    // Some solid collider of layer "Ground" lies within GroundReach of the wheel.
    bool IsGrounded() const;

private:
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::WheelCollider> wheelCollider;
    int groundMask = 0;
};

}  // namespace App::Vehicles::Airplane
