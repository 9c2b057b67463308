#pragma once

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "player/CharacterMode.h"
#include "player/VehicleDrivers.h"

namespace Engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace Engine

namespace App::Combat {
class GrenadeThrowController;
class MagicController;
class MagicShield;
class ShotController;
class WeaponInventory;
}  // namespace App::Combat

namespace App {
class AdvancedFightController;
class Health;
class HitHandler;
}  // namespace App

namespace App::Player {

class CharacterControl;
class CharacterModesHandler;
class CharacterRotator;
class ClimbController;
class FlyController;
class GlideController;
class PlayerMonitor;
class PlayerNavigator;
class RagdollHelper;
class RopeController;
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
    // How far forward, in the character's own frame, the stick must push to start a climb.
    static constexpr float ClimbStartStick = 0.7f;

    CharacterMode QueryMode();
    bool TryRunVehicle(bool useTargetTrigger);
    void HandleVehicleButton();
    void TryStartGlide();
    void TryStartThrow();
    void TryStartClimb(float horizontal, float vertical);
    void TryStartRope();
    void TryStartFlight(bool flyDown);
    void ControlRope(bool ropeDown);
    void StepJumpHeight();
    void StepWalkTree(bool attackHeld);
    void SetCapsuleHeight(float y);
    glm::vec3 CameraForward() const;
    glm::vec3 CameraRight() const;
    bool Movable() const;
    // A running magic storm that holds the character still silences its movement and actions.
    bool MagicBlocksMovement() const;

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
    VehicleDrivers vehicleDrivers;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<Combat::GrenadeThrowController> grenadeThrowController;
    Engine::Ref<GlideController> glideController;
    Engine::Ref<Combat::WeaponInventory> weaponInvetory;
    Engine::Ref<RagdollHelper> ragdollHelper;
    Engine::Ref<CharacterRotator> characterRotator;
    Engine::Ref<ClimbController> climbController;
    Engine::Ref<RopeController> ropeController;
    Engine::Ref<FlyController> flyController;
    Engine::Ref<Combat::MagicController> magicController;
    Engine::Ref<Combat::MagicShield> magicShield;
    Engine::Ref<PlayerMonitor> playerMonitor;
    Engine::Ref<Engine::Transform> cameraTransform;
    Engine::Ref<Engine::CapsuleCollider> capsule;

    bool jump = false;
    bool crouch = false;
    bool ragdolledInFightMode = false;
    // The jump-height phase: while it is active the capsule centre follows the animation's jump height, and it
    // ends by its timer or by landing after more than three counted frames.
    bool jumpPhaseActive = false;
    float jumpPhaseFrames = 0.0f;
    float capsuleRestHeight = 1.0f;
    DurationTimer delayJumpTimer;
    float jumpPhaseSeconds = 1.5f;
};

}  // namespace App::Player
