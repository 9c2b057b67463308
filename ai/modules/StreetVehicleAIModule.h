#pragma once

#include <array>

#include "ai/AbstractAIScript.h"
#include "foundation/classification/VehicleType.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Event.h"

namespace Engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace Engine
namespace App {
class Health;
}
namespace App::Player {
class CrimeManager;
class PlayerModel;
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player
namespace App::SpecialVehicles {
class BicycleDriver;
class GyroboardDriver;
class SkateboardDriver;
}  // namespace App::SpecialVehicles
namespace App::Vehicles {
class AbstractVehicleDriver;
class VehicleComponents;
}  // namespace App::Vehicles

namespace App::AI {

class AITransitions;
class AIScanner;
class NavmeshWalker;

// The rider of an NPC's own bicycle, gyroboard or skateboard: keeps him on it, walks him back after a fall,
// stands the vehicle up and remounts, and makes him jump off when the vehicle is hit or when he is an officer
// closing in on a wanted player; while an officer rides, the vehicle's AI follows the player. When the vehicle
// is gone the module switches itself off and says so (OnLooseVehicle), for the brain to send him walking.
//
// To put a spawned pedestrian on a street vehicle: seat him with RunDirectlySitting(vehicle) of his driver of
// that kind, set myVehicle to the vehicle, and switch this module on (the brain keeps it on while he rides).
class StreetVehicleAIModule : public AbstractAIScript {
public:
    // An officer riding toward a wanted player jumps off closer than this.
    static constexpr float ChaseJumpOffDistance = 17.0f;
    // A hit vehicle throws its rider off within this time of the hit...
    static constexpr float VehicleHitMemory = 2.0f;
    // ...and he leaves it alone this long after it (or he) was hit.
    static constexpr float KeepOffAfterHit = 5.0f;
    // Within this of a fallen vehicle he stands it up.
    static constexpr float StandUpReach = 1.0f;
    static constexpr float GetInDelay = 0.3f;
    // km/h
    static constexpr float MountableSpeed = 4.0f;

    // The NPC's own vehicle; set by whoever seats him on it.
    Engine::Ref<Vehicles::VehicleComponents> myVehicle;
    // The vehicle is gone (destroyed or despawned).
    Engine::Event<> OnLooseVehicle;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The driver of the kind of myVehicle; none without one.
    Vehicles::AbstractVehicleDriver* Driver() const;

private:
    void FindServices();
    void CacheVehicleHealth();
    void WalkToVehicle();
    bool Chasing() const;
    void UpdateRiding(Vehicles::AbstractVehicleDriver& driver, bool chase);
    void UpdateDismounted(Vehicles::AbstractVehicleDriver& driver);
    bool ShowsOnStreetVehicle() const;
    void SetAgentEnabled(bool enabled);
    // Any of them may be missing (logged at creation).
    std::array<Vehicles::AbstractVehicleDriver*, 3> StreetDrivers() const;

    Engine::Ref<Health> myVehicleHealth;
    VehicleType myVehicleType = VehicleType::Bicycle;
    DurationTimer getInVehicleTimer;

    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Health> health;
    Engine::Ref<SpecialVehicles::BicycleDriver> bicycleDriver;
    Engine::Ref<SpecialVehicles::GyroboardDriver> gyroboardDriver;
    Engine::Ref<SpecialVehicles::SkateboardDriver> skateboardDriver;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<NavmeshWalker> walker;
    Engine::Ref<AITransitions> transitions;
    Engine::Ref<AIScanner> scanner;
    Player::PlayerModel* player = nullptr;
    Engine::Ref<Player::CrimeManager> crimeManager;
    bool servicesFound = false;
};

}  // namespace App::AI
