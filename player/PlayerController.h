#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "player/CharacterMode.h"

namespace Engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace Engine

namespace App {
class AdvancedFightController;
class Health;
class HitHandler;
}  // namespace App

namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
}  // namespace App::Vehicles

namespace App::SpecialVehicles {
class AirplaneDriver;
class BicycleDriver;
class BikeDriver;
class GyroboardDriver;
class HelicopterDriver;
class MechDriver;
class SkateboardDriver;
class TankDriver;
}  // namespace App::SpecialVehicles

namespace App::Player {

class CharacterControl;
class CharacterModesHandler;
class CharacterRotator;
class PlayerMonitor;
class PlayerNavigator;
class RagdollHelper;
namespace Definition {
class PlayerAnimatorHandler;
}

// Turns the player's input into actions: each frame it reads the named buttons and the on-screen joystick,
// asks the modes handler what the character does, and starts, drives and stops the drivers and modules in a
// fixed order; each physics step it feeds the locomotion. Modules the character does not carry are skipped.
class PlayerController : public Engine::Behaviour {
public:
    bool kickEnabled = true;
    CharacterMode runningMode = CharacterMode::Default;
    // The outside switch of all player input (menus, shops, the character selector).
    bool controlled = true;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    // Alive, not ragdolled, no hit reaction and switched on.
    bool Controlled() const;
    // In a car, on a bike, bicycle, gyroboard or skateboard, in a helicopter, tank or mech; not the airplane.
    bool UseVehicle() const;

private:
    static constexpr float AirborneJumpPhase = 0.5f;
    static constexpr float FrontFlipJumpPhase = 1.3f;

    CharacterMode QueryMode();
    // The nine drivers in the order the Vehicle button tries them.
    std::vector<Vehicles::AbstractVehicleDriver*> DriversInTryOrder() const;
    bool TryRunVehicle(bool useTargetTrigger);
    void HandleVehicleButton();
    void StepJumpHeight();
    void StepWalkTree(bool attackHeld);
    void SetCapsuleHeight(float y);
    glm::vec3 CameraForward() const;
    glm::vec3 CameraRight() const;
    bool Movable() const;

    void BeforeVehicleControllerStart();
    void OnReachTargetHandle();
    void OnRaggdolled(bool ragdolled);

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<CharacterControl> characterController;
    Engine::Ref<CharacterModesHandler> characterModesHandler;
    Engine::Ref<Health> health;
    Engine::Ref<HitHandler> hitHandler;
    Engine::Ref<PlayerNavigator> playerNavigator;
    Engine::Ref<SpecialVehicles::BikeDriver> bikeDriver;
    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<SpecialVehicles::BicycleDriver> bicycleDriver;
    Engine::Ref<SpecialVehicles::GyroboardDriver> gyroboardDriver;
    Engine::Ref<SpecialVehicles::SkateboardDriver> skateboardDriver;
    Engine::Ref<SpecialVehicles::HelicopterDriver> helicopterDriver;
    Engine::Ref<SpecialVehicles::TankDriver> tankDriver;
    Engine::Ref<SpecialVehicles::MechDriver> mechDriver;
    Engine::Ref<SpecialVehicles::AirplaneDriver> airplaneDriver;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<RagdollHelper> ragdollHelper;
    Engine::Ref<CharacterRotator> characterRotator;
    Engine::Ref<PlayerMonitor> playerMonitor;
    Engine::Ref<Engine::Transform> cameraTransform;
    Engine::Ref<Engine::CapsuleCollider> capsule;

    bool jump = false;
    bool crouch = false;
    bool ragdolledInFightMode = false;
    bool heightJumpBool = false;
    float counter1 = 0.0f;
    float colPosition = 1.0f;
    DurationTimer delayJumpTimer;
    float timer = 1.5f;
};

}  // namespace App::Player
