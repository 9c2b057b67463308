#pragma once

#include "platform/core/Component.h"

namespace Engine {
class MeshDeformation;
class WheelCollider;
}  // namespace Engine

namespace App::Vehicles::Deformations {

// On a vehicle's wheel: a grounded wheel rolling onto another vehicle's deformable piece dents it downwards where
// the wheel meets it.
class WheelColliderCollision : public Engine::Behaviour {
public:
    static constexpr float RayLength = 5.0f;

    // Size of the downward dent.
    float force = 0.3f;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::WheelCollider> wheelCollider;
    Engine::Ref<Engine::MeshDeformation> deformation;
};

}  // namespace App::Vehicles::Deformations
