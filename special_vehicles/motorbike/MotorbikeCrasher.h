#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace App::Vehicles {
class VehicleComponents;
}

namespace App::SpecialVehicles {

// Throws the motorbike's rider off when the bike hits something hard enough, and sends his ragdoll on with
// the bike's velocity from before the impact. Only the horizontal part of the contact impulse, taken in the
// world's frame, counts: a landing pushes straight up from the ground however the bike is pitched, and never
// throws the rider off.
class MotorbikeCrasher : public Engine::Behaviour {
public:
    // Horizontal contact impulses above which the rider is thrown off: against anything, and against a
    // collider tagged "Vehicle".
    float commonCrashImpulse = 5000.0f;
    float vehicleCrashImpulse = 4000.0f;

    Vehicles::VehicleComponents* Components() const { return components.Get(); }

    void OnCreate() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Ref<Vehicles::VehicleComponents> components;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    glm::vec3 lastVelocity{0.0f};
};

}  // namespace App::SpecialVehicles
