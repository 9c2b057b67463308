#pragma once

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class NavMeshAgent;
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace App {
class Health;
}
namespace App::Player {
class GlideController;
}
namespace App::Vehicles {
class VehicleComponents;
}

namespace App::SpecialVehicles {

class StreetVehicleModesHelper;

// On the root of every street vehicle: decides when a collision or a hit throws the rider off. A crash
// ragdolls the rider with the vehicle's last velocity and lets the vehicle fall. An AI rider's vehicle is
// moved by its navigation agent and has no meaningful contact impulses, so its crashes go by relative speed;
// every other vehicle's go by the contact's sideways impulse.
class StreetVehicleCrasher : public Engine::Behaviour {
public:
    // Damage above this throws the rider off.
    static constexpr float CriticalDamage = 50.0f;
    // Horizontal impulses, in the vehicle's frame, that throw the rider off; the lower one against vehicles.
    static constexpr float CrashImpulse = 800.0f;
    static constexpr float VehicleCrashImpulse = 600.0f;
    // km/h between an AI-ridden vehicle and a vehicle it touches.
    static constexpr float AICrashSpeed = 7.0f;

    // Raised after a crash has thrown a rider off.
    Engine::Event<> OnCrash;
    // Scales the impulse limits of a vehicle tilted by 130 degrees or more (in between, in proportion).
    float minImpulseMultiplier = 1.0f;

    Vehicles::VehicleComponents* Components() const { return components.Get(); }
    // Contacts are ignored for that long (damage is not): a skateboard's jump and landing.
    void PreventCrash(float duration) { preventCrashTimer.Run(duration); }
    // Throws the rider off, if any, and lets the vehicle fall.
    void Crash();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    // Ragdolls the rider with that velocity and gives it to the vehicle too; false without a rider.
    bool ThrowOutDriver(const glm::vec3& velocity);
    void ThrowOutAndFall(const glm::vec3& velocity);
    void OnAIContact(const Engine::Collision& collision);
    void OnContact(const Engine::Collision& collision);
    void OnDamage(float damage, int damageType, Engine::GameObject* aggressor);
    bool RiddenByAI() const;
    // A vehicle of the city is made before the player, so the player is looked up when first needed.
    void FindPlayer();

    Engine::Ref<Vehicles::VehicleComponents> components;
    Engine::Ref<StreetVehicleModesHelper> streetVehicleModesHelper;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Health> health;
    Engine::Ref<Player::GlideController> playerGlideController;
    Engine::Ref<Engine::Transform> player;
    glm::vec3 lastVelocity{0.0f};
    DurationTimer preventCrashTimer;
};

}  // namespace App::SpecialVehicles
