#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"
#include "platform/rendering/Ray.h"

namespace Engine {
class Rigidbody;
class Template;
}  // namespace Engine
namespace App::Player {
class RagdollHelper;
}
namespace App::Vehicles {
class VehicleComponents;
}

namespace App::Combat {

// A small thruster stuck on a person or a car. Launched, it ragdolls the person (or shoves the car), pushes the body
// along its thrust each physics step, lifting it for a moment even when it points down, and arms its payload. It goes
// away when its target's object is disabled.
class StickyRocket : public Engine::Behaviour {
public:
    static constexpr float LeanDownward = 0.3f;
    static constexpr float ProbeLength = 1.0f;
    static constexpr float LiftBelowSpeed = 4.0f;
    static constexpr float LiftDuration = 0.5f;
    static constexpr float LaunchLiftHeadStart = 0.2f;

    // What a ray found to stick a rocket on: a car (or tank) at the hit, or a person's body part.
    struct TargetColliderInfo {
        bool isCar = false;
        Engine::RaycastHit hit;
        Engine::Ref<Player::RagdollHelper> ragdollHelper;
        Engine::Ref<Vehicles::VehicleComponents> vehicleComponents;
    };

    float thrustForceOnHumans = 1000.0f;
    float thrustForceOnCars = 3000.0f;

    // A target along the ray within reach: the contact point and the rocket's facing there; zero vectors otherwise.
    static bool CanStickRocket(const Engine::Ray& ray, float maxDistance, glm::vec3& point, glm::vec3& direction);
    // A new rocket stuck on the target, or none when there is no target or no body to push.
    static StickyRocket* TryStickRocket(const Engine::Ray& ray, float maxDistance, const Engine::Template& prefab);

    void Init(Engine::Transform& parent, Engine::Rigidbody& rigidbody, const TargetColliderInfo& info);
    // Fires the rocket; a second call does nothing.
    void Launch();

    void FixedUpdate() override;
    void OnDisable() override;

    bool Launched() const { return launched; }
    bool IsAttachedToCar() const { return isAttachedToCar; }
    float Force() const { return force; }
    Engine::Rigidbody* TargetRigidbody() const { return targetRigidbody.Get(); }
    Player::RagdollHelper* RagdollHelper() const { return ragdollHelper.Get(); }

private:
    static bool GetTargetCollider(const Engine::Ray& ray, float maxDistance, TargetColliderInfo& info);
    // The body part behind the outer collider of a person, found with the body parts' colliders on for a moment.
    static bool ProbeBodyPart(const Engine::Ray& ray, Player::RagdollHelper& person, TargetColliderInfo& info);
    static glm::vec3 Facing(const glm::vec3& normal);

    Engine::Ref<Vehicles::VehicleComponents> vehicleComponents;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    bool isAttachedToCar = false;
    Engine::Ref<Engine::Rigidbody> targetRigidbody;
    glm::vec3 thrustDirection{0.0f};
    float force = 0.0f;
    float lastThrustUpwardsTime = 0.0f;
    bool launched = false;
};

}  // namespace App::Combat
