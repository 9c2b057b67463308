/*
 * Turns the player's input into actions and decides which action module may run. Update reads the
 * buttons, starts or stops modules in a fixed order and passes them their input; FixedUpdate reads
 * the stick again and drives climbing, gliding, the strafe blends and walking. The TryStart
 * methods check the current mode and whether the new action can begin, stop what it replaces, then
 * run it. A jump press travels from Update to FixedUpdate in the jump field. Vehicle, navigator
 * and ragdoll events arrive through callbacks bound in OnCreate and released in OnDestroy.
 */
#include "player/PlayerController.h"

#include "combat/AdvancedFightController.h"
#include "combat/HitHandler.h"
#include "combat/magic/MagicController.h"
#include "combat/magic/MagicShield.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/animation/AnimatorState.h"
#include "foundation/classification/Layers.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/interaction/InteractiveObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/CharacterRotator.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/PlayerMonitor.h"
#include "player/PlayerNavigator.h"
#include "player/RagdollHelper.h"
#include "player/RopeController.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/flight/FlyController.h"
#include "vehicles/AbstractVehicleDriver.h"

namespace App::Player {

namespace {
glm::vec3 Flattened(glm::vec3 v) {
    v.y = 0.0f;
    // Normalising a vector of almost no length would divide by zero, so a camera looking straight
    // up or down yields zero here, and the stick's vertical axis then moves nothing.
    return glm::length(v) > 1e-6f ? glm::normalize(v) : glm::vec3(0.0f);
}
}  // namespace

void PlayerController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    animatorHandler = Safe::GetComponentSafe<Definition::PlayerAnimatorHandler>(go);
    characterController = Safe::GetComponentSafe<CharacterControl>(go);
    characterModesHandler = Safe::GetComponentSafe<CharacterModesHandler>(go);
    health = Safe::GetComponentSafe<Health>(go);
    hitHandler = Safe::GetComponentSafe<HitHandler>(go);
    playerNavigator = Safe::GetComponentSafe<PlayerNavigator>(go);
    vehicleDrivers.Find(go, &VehicleDriverEntry::controllerLookup);
    advancedFightController = Safe::GetComponentSafe<AdvancedFightController>(go);
    shotController = Safe::GetComponentSafe<Combat::ShotController>(go);
    grenadeThrowController = Safe::GetComponentSafe<Combat::GrenadeThrowController>(go);
    glideController = Safe::GetComponentSafe<GlideController>(go);
    weaponInvetory = Safe::GetComponentSafe<Combat::WeaponInventory>(go);
    ragdollHelper = Safe::GetComponentSafe<RagdollHelper>(go);
    // From here on the plain lookup is used: a missing part stays null and the actions it carries
    // drop out.
    characterRotator = go.GetComponent<CharacterRotator>();
    climbController = go.GetComponent<ClimbController>();
    ropeController = go.GetComponent<RopeController>();
    flyController = go.GetComponent<FlyController>();
    magicController = go.GetComponent<Combat::MagicController>();
    magicShield = go.GetComponent<Combat::MagicShield>();
    playerMonitor = go.GetComponent<PlayerMonitor>();
    capsule = go.GetComponent<Engine::CapsuleCollider>();
    // Taken once, at creation. Without a main camera the stick is read against the world axes
    // instead.
    if (Engine::Camera* camera = Engine::Camera::Main()) cameraTransform = &camera->Transform();
    // This is the height of the capsule's centre, not its length: 0.9 for a humanoid body 1.8
    // tall. StepJumpHeight returns the capsule to it after a jump.
    if (capsule) capsuleRestHeight = capsule->Center().y;

    for (const VehicleDriverEntry& entry : VehicleDriverTable)
        if (Vehicles::AbstractVehicleDriver* driver = vehicleDrivers.Of(entry.kind))
            driver->BeforeRun.Add(this, [this] { BeforeVehicleControllerStart(); });
    if (playerNavigator) playerNavigator->OnReachTargetHandle.Add(this, [this] { OnReachTargetHandle(); });
    if (ragdollHelper) ragdollHelper->OnRaggdolled.Add(this, [this](bool value) { OnRaggdolled(value); });
}

void PlayerController::OnDestroy() {
    // The callbacks capture this controller, so they have to be removed before it goes; otherwise
    // a later event would call into a destroyed object.
    for (const VehicleDriverEntry& entry : VehicleDriverTable)
        if (Vehicles::AbstractVehicleDriver* driver = vehicleDrivers.Of(entry.kind))
            driver->BeforeRun.RemoveOwner(this);
    if (playerNavigator) playerNavigator->OnReachTargetHandle.RemoveOwner(this);
    if (ragdollHelper) ragdollHelper->OnRaggdolled.RemoveOwner(this);
}

bool PlayerController::Controlled() const {
    const bool dead = health && health->Dead();
    const bool ragdolled = ragdollHelper && ragdollHelper->Ragdolled();
    const bool hit = hitHandler && hitHandler->Running();
    return !dead && !ragdolled && !hit && controlled;
}

// Unlike Controlled, this leaves out the hit reaction. While a hit plays, Update ignores the
// buttons but FixedUpdate still reads the stick.
bool PlayerController::Movable() const {
    const bool dead = health && health->Dead();
    const bool ragdolled = ragdollHelper && ragdollHelper->Ragdolled();
    return !dead && !ragdolled && controlled;
}

bool PlayerController::MagicBlocksMovement() const { return magicShield && magicShield->IsMovementBlocked(); }

// Answers from the mode stored by the last QueryMode call and does not ask the handler again.
bool PlayerController::UseVehicle() const {
    const VehicleDriverEntry* entry = VehicleDriverForMode(runningMode);
    return entry && entry->countsAsVehicleUse;
}

CharacterMode PlayerController::QueryMode() {
    // Without a modes handler every query answers Default, so the mode checks in the TryStart
    // methods behave as on foot.
    runningMode = characterModesHandler ? characterModesHandler->GetRunningMode() : CharacterMode::Default;
    return runningMode;
}

bool PlayerController::TryRunVehicle(bool useTargetTrigger) {
    for (const VehicleDriverEntry& entry : VehicleButtonOrder) {
        Vehicles::AbstractVehicleDriver* driver = vehicleDrivers.Of(entry.kind);
        if (!driver) continue;
        // Run reports nothing back, so the driver is asked afterwards whether it really started.
        // The first one that did ends the search, which makes the order of VehicleButtonOrder the
        // priority between vehicles in reach.
        driver->Run(false, useTargetTrigger, false);
        if (driver->Running()) return true;
    }
    return false;
}

// In a vehicle the button asks its driver to leave; on foot, in any mode, it tries to enter one.
void PlayerController::HandleVehicleButton() {
    if (const VehicleDriverEntry* seated = VehicleDriverForMode(runningMode)) {
        if (Vehicles::AbstractVehicleDriver* driver = vehicleDrivers.Of(seated->kind)) driver->Stop();
        return;
    }
    // When no driver starts, the navigator is sent to walk to a vehicle, and its arrival leads to
    // OnReachTargetHandle, which tries the drivers again.
    if (!TryRunVehicle(false) && playerNavigator) playerNavigator->NavigateToVehicle();
}

// The glide starts by itself, without a button, and takes over from the gun and the fight stance.
void PlayerController::TryStartGlide() {
    if (!glideController) return;
    switch (QueryMode()) {
        case CharacterMode::Default:
        case CharacterMode::AdvancedFight:
        case CharacterMode::Gun: break;
        default: return;
    }
    // Asked before anything is stopped, so the gun or the stance is not given up for a glide that
    // cannot start.
    if (!glideController->Runnable()) return;
    if (shotController) shotController->Stop();
    if (advancedFightController) advancedFightController->Stop();
    glideController->Run();
}

// A throw takes over from the gun and the fight stance, on foot or in flight.
void PlayerController::TryStartThrow() {
    if (!grenadeThrowController || !grenadeThrowController->Runnable()) return;
    switch (QueryMode()) {
        case CharacterMode::Default:
        case CharacterMode::AdvancedFight:
        case CharacterMode::Gun:
        case CharacterMode::Fly: break;
        default: return;
    }
    if (shotController) shotController->Stop();
    if (advancedFightController) advancedFightController->Stop();
    grenadeThrowController->Run();
}

// Running into a climbable wall on the ground, or from the gun stance, starts the climb.
void PlayerController::TryStartClimb(float horizontal, float vertical) {
    if (!climbController) return;
    const glm::vec3 move = CameraForward() * vertical + CameraRight() * horizontal;
    // The camera-relative stick is measured along the body's forward axis, so only pushing the way
    // the character faces counts. With camera and body aligned, a full forward stick gives 1; with
    // the body turned a quarter away from the camera it gives 0.
    if (Transform().InverseTransformDirection(move).z <= ClimbStartStick) return;
    const CharacterMode mode = QueryMode();
    // In flight, touching the wall is enough and no ground is asked for. The flight is stopped
    // before the climb takes the body.
    if (mode == CharacterMode::Fly) {
        if (!climbController->HittingWall()) return;
        flyController->Stop();
        climbController->Run();
        return;
    }
    // Asked of the ground itself: the locomotion's own flag is not refreshed while the climb moves the body,
    // and a jump off the wall would otherwise grab it again at once.
    Engine::RaycastHit ground;
    const bool grounded = characterController && characterController->IsGroundedRaw(ground);
    if (!((mode == CharacterMode::Default || mode == CharacterMode::Gun) && grounded)) return;
    if (!climbController->HittingWall()) return;
    if (mode == CharacterMode::Gun && shotController) shotController->Stop();
    climbController->Run();
}

void PlayerController::TryStartRope() {
    const CharacterMode mode = QueryMode();
    // Update stops the climb, the gun and the fight before this call, so a press made in one of
    // those modes can pass here as Default once they have ended.
    if (mode != CharacterMode::Default && mode != CharacterMode::Glide) return;
    Engine::RaycastHit hit;
    // The target is looked for before the glide is stopped, so a rope that finds nothing leaves
    // the glide going.
    if (!ropeController->TryFindTargetPosition(hit)) return;
    if (glideController) glideController->Stop();
    ropeController->Run(hit);
}

// The fly button lifts off from the ground or out of a glide.
void PlayerController::TryStartFlight(bool flyDown) {
    if (!flyController || !flyDown) return;
    const CharacterMode mode = QueryMode();
    if (mode != CharacterMode::Default && mode != CharacterMode::Glide) return;
    // Checked before the glide is stopped, so a refused lift-off does not end it.
    if (!flyController->Runnable()) return;
    if (glideController) glideController->Stop();
    flyController->Run();
}

// A self-pull that lands on a climbable wall hands the character over to the climb.
void PlayerController::ControlRope(bool ropeDown) {
    if (!ropeController) return;
    // Taken before the rope is stepped and used twice: the rope gets it as input, and the same
    // answer decides below whether the climb may take over.
    const bool climbEnabled = climbController && climbController->Runnable();
    const RopeResult result = ropeController->Control(ropeDown, climbEnabled);
    const Engine::GameObject* surface = result.hit.GameObject();
    // The hit can come without an object, so the surface is checked before its layer is read.
    if (climbEnabled && result.targetReached && surface && surface->Layer() == Layers::Climbable)
        climbController->RunForced(result.hit);
}

glm::vec3 PlayerController::CameraForward() const {
    // Flattened so that the camera's pitch neither slows the character nor steers it into the
    // ground; the fallback is the world's z axis.
    return Flattened(cameraTransform ? cameraTransform->Forward() : glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 PlayerController::CameraRight() const {
    return cameraTransform ? cameraTransform->Right() : glm::vec3(1.0f, 0.0f, 0.0f);
}

void PlayerController::Update() {
    // Taken once for the whole frame, so the checks below agree with each other even if something
    // they start changes the state midway.
    const bool frameControlled = Controlled();
    QueryMode();

    // The press is held until FixedUpdate uses it. Frames can pass without a physics step, and a
    // press read only in its own frame would then be lost.
    if (!jump && frameControlled) jump = InputUtils::Jump.IsDown();
    // A jump also serves as the way off the wall.
    if (jump && climbController) climbController->Stop();
    if (jump) jumpPhaseActive = true;
    if (jumpPhaseActive) StepJumpHeight();

    if (frameControlled && InputUtils::Vehicle.IsDown()) HandleVehicleButton();

    // Blocking magic silences the stick and the attack, kick, magic, rope and flight buttons. The
    // vehicle, grenade, weapon switch and interact buttons depend on frameControlled alone and
    // keep working.
    const bool actionsRead = frameControlled && !MagicBlocksMovement();
    const bool magicDown = actionsRead && InputUtils::Magic.IsDown();
    const bool attackHeld = actionsRead && InputUtils::Attack.IsPressed();
    const bool kickHeld = actionsRead && kickEnabled && InputUtils::Kick.IsPressed();
    const bool attackDown = actionsRead && InputUtils::Attack.IsDown();
    if ((attackHeld || magicDown) && advancedFightController) {
        const CharacterMode mode = QueryMode();
        // On foot either button brings up the fight stance; in flight only magic does, so holding
        // attack there does not start it.
        if (mode == CharacterMode::Default || (mode == CharacterMode::Fly && magicDown)) advancedFightController->Run();
    }
    if (frameControlled && InputUtils::Grenade.IsDown()) TryStartThrow();

    float horizontal = 0.0f;
    float vertical = 0.0f;
    if (actionsRead) {
        horizontal = InputUtils::GetHorizontalMoveStick();
        vertical = InputUtils::GetVerticalMoveStick();
    }

    TryStartClimb(horizontal, vertical);
    const bool ropeDown = actionsRead && ropeController && InputUtils::Rope.IsDown();
    const bool flyDown = actionsRead && flyController && InputUtils::Fly.IsDown();
    // This clearing has to come before TryStartRope and TryStartFlight, because both query the
    // mode anew and accept only Default and Glide.
    if (ropeDown || flyDown) {
        if (climbController) climbController->FastStop();
        if (shotController) shotController->Stop();
        if (advancedFightController) advancedFightController->Stop();
    }

    // The glide goes first: rope and flight both accept the Glide mode, so a press in the very
    // frame the glide begins can still replace it.
    TryStartGlide();
    if (ropeDown) TryStartRope();
    TryStartFlight(flyDown);

    if (characterController) {
        const bool kinematic = _rigidbody && _rigidbody->IsKinematic();
        const bool rolling = animatorHandler && animatorHandler->RollFromGlideState().RunningNowOrNext();
        const bool roping = ropeController && ropeController->Running();
        const bool climbing = climbController && climbController->Running();
        const bool flying = flyController && flyController->Running();
        // Asked after the starts above, so a module begun in this frame already keeps the
        // locomotion from turning the body.
        characterController->SetBlockRotation(kinematic || roping || climbing || rolling || flying);
    }
    ControlRope(ropeDown);
    if (flyController) {
        const bool up = actionsRead && InputUtils::FlyUp.IsPressed();
        const bool down = actionsRead && InputUtils::FlyDown.IsPressed();
        // Called in each frame, flying or not, with zeros and false while actions are not read.
        flyController->Control(flyDown, up, down, horizontal, vertical);
    }

    // A magic move takes the fight controller for its whole length.
    const bool magicStarted = magicController && magicDown;
    if (magicStarted) magicController->Run();
    // magicStarted covers the starting frame itself, whatever MagicRun reports by then. As long as
    // either holds, neither the fight nor the gun receives its input.
    if (!magicStarted && !(magicController && magicController->MagicRun())) {
        if (advancedFightController) advancedFightController->Control(attackHeld, attackDown, false);
        if (shotController) shotController->Control(attackHeld, attackDown);
    }

    const bool runFast = frameControlled && InputUtils::RunFast.IsPressed();
    const bool ragdolled = ragdollHelper && ragdollHelper->Ragdolled();
    // Movement, a fight or travel button, a jump or a fall cancels the automatic walk to a
    // vehicle, so the player takes back control just by acting.
    if (playerNavigator &&
        (horizontal != 0.0f || vertical != 0.0f || runFast || attackHeld || kickHeld || ropeDown || flyDown || jump ||
         ragdolled))
        playerNavigator->Interrupt(false);

    // The mouse wheel is the desktop keys' to read: they leave it to the map while the map is open.
    if (frameControlled && InputUtils::SwitchWeapon.IsDown() && weaponInvetory) weaponInvetory->SwitchGun();
    if (frameControlled && InputUtils::Interact.IsDown() && playerMonitor)
        if (Interaction::InteractiveObject* object = playerMonitor->InteractiveObjectSensor().InteractiveObject())
            object->Interact();

    StepWalkTree(attackHeld);
}

void PlayerController::SetCapsuleHeight(float y) {
    // Moves the centre of the capsule and leaves its length as it is; x and z are set to zero each
    // time.
    if (capsule) capsule->SetCenter({0.0f, y, 0.0f});
}

// Lifts the capsule with the jump animation, so that the collider follows the body while the
// character is in the air. The phase begins with the jump press in Update and ends in one of two
// ways: the timer runs out in the air, or the character is back on the ground. Both put the
// capsule back at its rest height.
void PlayerController::StepJumpHeight() {
    if (!animatorHandler) return;
    const bool airborne = animatorHandler->AirborneState().Running();
    const bool flip = animatorHandler->FrontFlipState().Running();
    if (airborne || flip) {
        const float h = animatorHandler->JumpHeight();
        // The capsule is only raised, never pulled below its rest height: with a rest of 0.9, a
        // jump height of 1.3 moves it and 0.7 is ignored.
        if (h > capsuleRestHeight) SetCapsuleHeight(h);
        jumpPhaseFrames += 1.0f;
        if (!delayJumpTimer.Running()) {
            // The length is picked once, when the timer starts, with the airborne state taking
            // precedence if both run. A later change between the two states does not alter it.
            jumpPhaseSeconds = airborne ? AirborneJumpPhase : FrontFlipJumpPhase;
            delayJumpTimer.Run(jumpPhaseSeconds);
        }
        if (delayJumpTimer.Running() && delayJumpTimer.Done()) {
            SetCapsuleHeight(capsuleRestHeight);
            jumpPhaseFrames = 0.0f;
            jumpPhaseActive = false;
            delayJumpTimer.Stop();
        }
    } else if (animatorHandler->OnGround() && jumpPhaseFrames > 3.0f) {
        // Landing ends the phase early, but only after at least four frames in the air. Just after
        // the press the character can still report ground, and without that count the phase would
        // end before take-off.
        SetCapsuleHeight(capsuleRestHeight);
        jumpPhaseFrames = 0.0f;
        jumpPhaseActive = false;
    }
}

void PlayerController::StepWalkTree(bool attackHeld) {
    if (!animatorHandler) return;
    const float deltaTime = Engine::Time::DeltaTime();
    // The blends advance before the new targets are chosen below, so a changed target starts to
    // show in the next frame.
    animatorHandler->WalkTreeBlend().Step(deltaTime);
    animatorHandler->IdleSubBlend().Step(deltaTime);
    animatorHandler->StrafeX().Step(deltaTime);
    animatorHandler->StrafeY().Step(deltaTime);
    const bool fighting = advancedFightController && advancedFightController->Running();
    // A drawn gun alone does not switch the walk: the attack button must be held too.
    const bool shooting = shotController && shotController->Running() && attackHeld;
    // Shooting is enough on its own, while a fight needs the controller to ask for the strafe walk
    // as well.
    const float walkTarget = (fighting && advancedFightController->NeedStrafeWalk()) || shooting ? 1.0f : 0.0f;
    if (animatorHandler->WalkTreeBlend().TargetValue() != walkTarget) animatorHandler->WalkTreeBlend().BlendTo(walkTarget);
    const float idleTarget = fighting ? 1.0f : 0.0f;
    if (animatorHandler->IdleSubBlend().TargetValue() != idleTarget) animatorHandler->IdleSubBlend().BlendTo(idleTarget);
}

void PlayerController::FixedUpdate() {
    const bool movable = Movable();
    float horizontal = 0.0f;
    float vertical = 0.0f;
    bool runFast = false;
    if (movable) {
        horizontal = InputUtils::GetHorizontalMoveStick();
        vertical = InputUtils::GetVerticalMoveStick();
        runFast = InputUtils::RunFast.IsPressed();
    }
    if (MagicBlocksMovement()) horizontal = vertical = 0.0f;
    const glm::vec3 forward = CameraForward();
    // Not normalised, so the length carries the speed: half a stick along one axis gives a vector
    // of length 0.5.
    glm::vec3 worldMove = forward * vertical + CameraRight() * horizontal;
    // Climb and glide are stepped before the mode is queried below, so a glide that ends in this
    // step no longer counts as the mode there.
    if (climbController) climbController->Control(horizontal, vertical);
    if (glideController) glideController->Control(worldMove);

    // The order sets the priority: a character that cannot move blends to a neutral strafe even
    // during a fight, and only then does a running fight take over the strafe values.
    if (animatorHandler && !movable) {
        animatorHandler->StrafeX().BlendTo(0.0f);
        animatorHandler->StrafeY().BlendTo(0.0f);
    } else if (advancedFightController && advancedFightController->Running()) {
        advancedFightController->UpdateStrafe(forward, horizontal, vertical);
    } else if (animatorHandler) {
        // Running fast plays the straight forward run, 0 and 1, whatever the stick says; the
        // direction of travel still comes from worldMove.
        animatorHandler->StrafeX().BlendTo(runFast ? 0.0f : horizontal);
        animatorHandler->StrafeY().BlendTo(runFast ? 1.0f : vertical);
    }

    // In a vehicle or on a wall the locomotion must not be stepped, as it would work against
    // whatever is moving the body there.
    switch (QueryMode()) {
        case CharacterMode::Car:
        case CharacterMode::Bike:
        case CharacterMode::Bicycle:
        case CharacterMode::Helicopter:
        case CharacterMode::Climb: return;
        default: break;
    }
    if (!characterController) return;
    const float deltaTime = Engine::Time::FixedDeltaTime();
    const bool navigating = playerNavigator && playerNavigator->IsActiveAndEnabled();
    const bool standingUp = ragdollHelper && ragdollHelper->StandingUp();
    const bool rotating = characterRotator && characterRotator->FixingRotation();
    // The stick is kept from the locomotion while the character gets up or its rotation is being
    // fixed, even though it counts as movable.
    if (movable && !standingUp && !rotating) {
        crouch = InputUtils::Crouch.IsPressed();
        if (InputUtils::WalkSlowly.IsPressed()) worldMove *= 0.5f;
        // While the navigator is active it gets no competing Move from here.
        if (!navigating) characterController->Move(worldMove, runFast, crouch, jump, forward, deltaTime);
        // One press makes one jump: it is used up in this step, and also dropped when the
        // navigator was walking.
        jump = false;
        return;
    }
    if (navigating) return;
    // The locomotion is still stepped, with empty input, so it goes on running for a character
    // that is dead, down or getting up.
    characterController->Move(glm::vec3(0.0f), false, false, false, glm::vec3(0.0f), deltaTime);
}

// Runs from each driver's BeforeRun event, so whichever way a vehicle is entered, by button or on
// arrival, these actions are ended first.
void PlayerController::BeforeVehicleControllerStart() {
    if (advancedFightController) advancedFightController->Stop();
    if (shotController) shotController->Stop();
    if (grenadeThrowController) grenadeThrowController->Stop();
    if (climbController) climbController->Stop();
    if (ropeController) ropeController->Stop();
}

// Arrival calls the same search as the button, but passes true so that the drivers use the
// target's trigger.
void PlayerController::OnReachTargetHandle() { TryRunVehicle(true); }

// The fight stance resumes after standing up when the fall interrupted it.
void PlayerController::OnRaggdolled(bool ragdolled) {
    if (ragdolled && climbController && climbController->Running()) climbController->Stop();
    if (ragdolled && glideController && glideController->Running()) glideController->Stop();
    if (ragdolled && flyController && flyController->Running()) flyController->Stop();
    if (!advancedFightController) return;
    if (ragdolled) {
        // A second fall before the stance has resumed ends here and leaves the flag set, so the
        // fight still comes back after standing up.
        if (!advancedFightController->Running()) return;
        advancedFightController->Stop();
        // A character that died does not note the interrupted fight, so it will not return to the
        // stance from this fall.
        if (!(health && health->Dead())) ragdolledInFightMode = true;
    } else if (ragdolledInFightMode) {
        // The flag is cleared after resuming, so one interrupted fight is resumed once.
        advancedFightController->Run();
        ragdolledInFightMode = false;
    }
}

}  // namespace App::Player
