/*
 * Steers a camera rig by choosing, every update, the point it orbits and the motor that moves it.
 * SetVehicle, SetWreck and ClearVehicle switch the mode and the distance and pitch limits;
 * UpdateAnchor then acts on that mode, with aiming able to override the orbit point and motor in
 * any of them. Touches on the look pad move a vehicle view from the follow motor to the main one,
 * and a timer moves it back. The motors and the on-foot limits are read once in OnCreate, before
 * any vehicle changes them.
 */
#include "player/camera/TramonCamera.h"

#include "combat/AdvancedFightController.h"
#include "combat/fight/AnimationSimulator.h"
#include "combat/shooting/AimingController.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "platform/kits/camera/CameraRigController.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/kits/camera/TransitionMotor.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/touch/TouchControls.h"
#include "platform/ui/touch/TouchPad.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/PlayerModel.h"
#include "player/RagdollHelper.h"
#include "player/camera/CameraAnchor.h"
#include "special_vehicles/WreckHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::Camera {

namespace {
// Seconds from SetVehicle until UpdateAnchor clears the target given to the follow motor.
constexpr float ClearYawPitchDelay = 1.5f;
const glm::vec3 AboveOrigin{0.0f, 1.0f, 0.0f};
// A climber is watched a little below the body's middle, a glider a little above its origin, and a scripted
// fight move from a metre above the simulator's anchor.
const glm::vec3 ClimbOffset{0.0f, -0.2f, 0.0f};
const glm::vec3 GlideOffset{0.0f, 0.3f, 0.0f};
const glm::vec3 ScriptedOffset{0.0f, 1.0f, 0.0f};
// The scope sits a little below the aiming point parented to the player's origin.
const glm::vec3 AimingOffset{0.0f, -0.2f, 0.0f};
}  // namespace

void TramonCamera::OnCreate() {
    mainCamera = Engine::Camera::Main();
    player = &ServiceLocator::GetPlayerModel();
    if (Engine::Transform* playerTransform = player->Transform()) {
        auto* aimingPoint = Engine::GameObject::Create("", playerTransform);
        // A child of the player, so the aiming view moves and turns with the player without
        // further updates.
        aimingAnchorTransform = &aimingPoint->Transform();
    }
    if (Engine::GameObject* playerObject = player->PlayerObject())
        playerAimingController = playerObject->GetComponent<Combat::AimingController>();
    // May be absent; AnchorOnFoot then passes over the scripted-move case.
    animationSimulator = ServiceLocator::Get<Combat::AnimationSimulator>(false);
    anchor = Engine::GameObject::Create("CameraAnchor")->AddComponent<CameraAnchor>();

    // Without a rig the motor pointers stay null, and the later methods test for that.
    if (!cameraController) return;
    cameraController->SetCamera(mainCamera.Get());
    aimingMotor = cameraController->FindMotor<Engine::CameraMotor>(AimingMotorName);
    mainMotor = cameraController->FindMotor<Engine::YawPitchMotor>(MainMotorName);
    followMotor = cameraController->FindMotor<Engine::OrbitFollowMotor>(FollowMotorName);
    kinematicMotor = cameraController->FindMotor<Engine::CameraMotor>(KinematicMotorName);
    targetInMotor = cameraController->FindMotor<Engine::TransitionMotor>(TargetInMotorName);
    targetOutMotor = cameraController->FindMotor<Engine::TransitionMotor>(TargetOutMotorName);
    // Held off until OnEnable has given the rig its pose and orbit point.
    cameraController->SetEnabled(false);
    minCameraDistance = cameraController->MinCollisionDistance();
    if (mainMotor) {
        // Kept for ClearVehicle, because SetVehicle overwrites these values on the same motor.
        maxCameraDistance = mainMotor->MaxDistance();
        minPitch = mainMotor->MinPitch();
        maxPitch = mainMotor->MaxPitch();
    }
    if (followMotor) {
        // Set once, as ClearVehicle never restores this motor's pitch limits; the main motor is
        // switched between both sets.
        followMotor->SetMinPitch(vehicleMinPitch);
        followMotor->SetMaxPitch(vehicleMaxPitch);
    }
}

void TramonCamera::Start() {
    Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad");
    if (!pad) return;
    touchStart = pad->TouchStart.Add([this](const Engine::Touch&) {
        // Recorded before the early return, so the flag stays right while the camera is disabled
        // or on foot.
        touched = true;
        if (!IsActiveAndEnabled() || !vehicle) return;
        // Cancels a pending return to the follow motor, which would otherwise take the view away
        // during the new touch.
        followMotorTimer.Stop();
        if (ActiveMotor() == followMotor) Activate(mainMotor);
    });
    touchEnd = pad->TouchEnd.Add([this](const Engine::Touch&) {
        touched = false;
        // Also runs on foot, where nothing reads the timer.
        followMotorTimer.Run(followMotorDelay);
    });
}

void TramonCamera::OnDestroy() {
    if (Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad")) {
        pad->TouchStart.Remove(touchStart);
        pad->TouchEnd.Remove(touchEnd);
    }
}

void TramonCamera::OnEnable() {
    if (!cameraController) return;
    // The rig takes this transform's pose before the local pose is zeroed; the other way round the
    // pose would be lost.
    cameraController->Transform().SetPositionAndRotation(Transform().Position(), Transform().Rotation());
    Transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    cameraController->SetOrbitPoint(anchor ? &anchor->Transform() : nullptr);
    // Sets the orbit point before the rig is switched on, so that it does not start on an outdated
    // one.
    UpdateAnchor();
    cameraController->SetEnabled(true);
}

void TramonCamera::OnDisable() {
    // The rig stops first, so that it no longer drives the camera while the view is handed over.
    if (cameraController) cameraController->SetEnabled(false);
    HandViewToRig();
}

// The follow camera places the main camera itself and leaves the rig behind. The other cameras move the rig, so
// a main camera that the rig carries is handed over where it stands: the rig takes its pose and carries it on.
void TramonCamera::HandViewToRig() {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera || camera->Transform().Parent() != &Transform()) return;
    Engine::Transform& view = camera->Transform();
    // Moving the parent drags the camera along; zeroing its local pose afterwards puts it back on
    // the world pose it had.
    Transform().SetPositionAndRotation(view.Position(), view.Rotation());
    view.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Engine::CameraMotor* TramonCamera::ActiveMotor() const {
    return cameraController ? cameraController->ActiveMotor() : nullptr;
}

// Ignores a null motor, so callers can pass a lookup result without testing it.
void TramonCamera::Activate(Engine::CameraMotor* motor) {
    if (cameraController && motor) cameraController->ActivateMotor(motor);
}

// Tries the cases in order of precedence: ragdoll, no climb module, first frame, climbing,
// gliding, scripted move, plain walking. Sets scripted only for the scripted move and otherwise
// leaves it as passed in.
void TramonCamera::AnchorOnFoot(bool& scripted) {
    Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    if (!playerTransform || !anchor) return;
    if (player->RagdollHelper() && player->RagdollHelper()->Ragdolled()) {
        if (anchor->Target() != player->PelvisTransform()) anchor->Set(player->PelvisTransform(), glm::vec3(0.0f));
        return;
    }
    // A player without a climb module is anchored a metre above its origin in every other state on foot:
    // the climb, glide and scripted-move anchors are cases that only a player with a climb module reaches.
    Player::ClimbController* climb = player->ClimbController();
    if (!climb) {
        if (anchor->Target() != playerTransform) anchor->Set(playerTransform, AboveOrigin);
        return;
    }
    Engine::Transform* bodyCenter = climb->bodyCenter.Get();
    AdvancedFightController* fight = player->FightController();
    if (firstFrame) {
        anchor->Set(bodyCenter, glm::vec3(0.0f));
    } else if (climb->Running()) {
        anchor->Set(bodyCenter, ClimbOffset);
    } else if (player->GlideController() && player->GlideController()->Running()) {
        anchor->Set(playerTransform, GlideOffset);
    } else if (fight && fight->RunningCustomMovement() && animationSimulator) {
        anchor->Set(animationSimulator->cameraAnchor.Get(), ScriptedOffset);
        scripted = true;
    } else {
        anchor->Set(bodyCenter, glm::vec3(0.0f));
    }
}

void TramonCamera::UpdateAnchor() {
    // Runs before the mode check, so the target is cleared even if the player has left the vehicle
    // meanwhile.
    if (clearYawPitchTimer.Done()) {
        clearYawPitchTimer.Stop();
        if (followMotor) followMotor->ClearTarget();
    }
    bool scripted = false;
    if (mode != TramonCameraMode::Player) {
        if (vehicle && anchor) {
            // Only the yaw is passed on, so slopes and body roll do not tilt the view: angles of
            // (20, 90, 5) give (0, 90, 0).
            const float yaw = Engine::Mathf::EulerAngles(vehicle->Transform().Rotation()).y;
            anchor->Transform().SetRotation(Engine::Mathf::Euler({0.0f, yaw, 0.0f}));
        }
        if (followMotorTimer.Done()) {
            followMotorTimer.Stop();
            if (ActiveMotor() == mainMotor) Activate(followMotor);
        }
        // Covers the case with no wait pending, such as just after SetVehicle. A finger on the pad
        // or a running timer keeps the main motor.
        if (!touched && !followMotorTimer.Running() && ActiveMotor() == mainMotor) Activate(followMotor);
    } else {
        AnchorOnFoot(scripted);
    }
    const bool aiming = playerAimingController && playerAimingController->IsAiming();
    if (aiming && anchor) {
        // Comes after the mode's own anchoring and so replaces it for as long as aiming lasts.
        anchor->Set(aimingAnchorTransform.Get(), AimingOffset);
        Activate(aimingMotor);
        wasAiming = true;
    } else if (wasAiming) {
        // Happens once when aiming ends. On foot AnchorOnFoot has already set the new target by
        // then, so the jump goes there and not to the aiming point.
        if (anchor) anchor->TeleportToTarget();
        wasAiming = false;
    }

    if (firstFrame || mode != TramonCameraMode::Player) {
        firstFrame = false;
        return;
    }
    ChooseMotorOnFoot(scripted, aiming);
    firstFrame = false;
}

// Each case also tests the active motor, so a switch is made from a known motor only. The two
// transition motors match no case and are left to run. Nothing in this class activates the
// kinematic motor; finding it active without a scripted move calls for the way back.
void TramonCamera::ChooseMotorOnFoot(bool scripted, bool aiming) {
    Engine::CameraMotor* active = ActiveMotor();
    if (scripted && active == mainMotor)
        Activate(targetOutMotor);
    else if (!scripted && active == kinematicMotor)
        Activate(targetInMotor);
    else if (!scripted && active == followMotor)
        Activate(mainMotor);
    else if (!scripted && !aiming && active == aimingMotor)
        Activate(mainMotor);
}

// Only sets limits and the anchor; the change to the follow motor is left to UpdateAnchor. Calling
// it again for another vehicle is fine, since the on-foot limits were saved in OnCreate.
void TramonCamera::SetVehicle(Vehicles::VehicleComponents& newVehicle) {
    vehicle = &newVehicle;
    mode = TramonCameraMode::Vehicle;
    const Vehicles::CameraViewSetting& view = newVehicle.cameraViewSetting;
    if (cameraController) cameraController->SetMinCollisionDistance(view.distance);
    // The casts give the braced list one element type, which the loop needs to compile.
    for (Engine::YawPitchMotor* motor : {static_cast<Engine::YawPitchMotor*>(mainMotor), static_cast<Engine::YawPitchMotor*>(followMotor)}) {
        if (!motor) continue;
        motor->SetDistance(view.distance);
        motor->SetMaxDistance(view.distance);
    }
    if (mainMotor) {
        mainMotor->SetMinPitch(vehicleMinPitch);
        mainMotor->SetMaxPitch(vehicleMaxPitch);
    }
    if (anchor) anchor->Set(&newVehicle.Transform(), {0.0f, view.height, 0.0f});
    if (followMotor) followMotor->SetTarget(0.0f, 5.0f, 300.0f, true);
    clearYawPitchTimer.Run(ClearYawPitchDelay);
}

void TramonCamera::SetWreck(SpecialVehicles::WreckHelper& newWreck) {
    wreck = &newWreck;
    mode = TramonCameraMode::Wreck;
    // Keeps the offset in use, so the view stays at the vehicle's height. The vehicle's distance
    // and pitch limits also remain until ClearVehicle.
    if (anchor) anchor->Set(&newWreck.Transform(), anchor->Offset());
}

void TramonCamera::ClearVehicle() {
    if (mode == TramonCameraMode::Player) return;
    mode = TramonCameraMode::Player;
    vehicle = nullptr;
    wreck = nullptr;
    if (cameraController) cameraController->SetMinCollisionDistance(minCameraDistance);
    if (mainMotor) {
        mainMotor->SetMaxDistance(maxCameraDistance);
        // Brings the vehicle's distance into the on-foot range: with limits of 0.5 and 6, a
        // distance of 9 becomes 6 and 4 stays 4.
        mainMotor->SetDistance(std::clamp(mainMotor->Distance(), minCameraDistance, maxCameraDistance));
        mainMotor->SetMinPitch(minPitch);
        mainMotor->SetMaxPitch(maxPitch);
    }
}

}  // namespace App::Camera
