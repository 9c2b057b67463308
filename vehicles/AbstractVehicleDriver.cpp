/*
 * Puts a character into a vehicle seat and takes him out again, for whichever vehicle kind the
 * derived class reports. Run tests the handle, the vehicle's type and the door reservation, then
 * starts the approach and attaches him through SetVehicled; RunDirectlySitting skips those tests
 * and the approach. Releases go through SetVehicled(false), which works from the remembered
 * vehicle and so needs none passed in. Stop merely requests leaving, and the derived class
 * releases him later from its frame step, whereas HandleKickOutOffVehicle releases at once.
 * isPassenger selects the door guard, handle and seat, so it has to be set before SetVehicled
 * attaches anyone.
 */
#include "vehicles/AbstractVehicleDriver.h"

#include <glm/glm.hpp>

#include "combat/shooting/ShotController.h"
#include "foundation/culling/hideDistance.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "player/CharacterControl.h"
#include "player/RagdollHelper.h"
#include "player/RigidbodyHelper.h"
#include "player/camera/CameraManager.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/garbage/GarbageCapacity.h"

namespace App::Vehicles {

namespace {

// A car that has lost this share of its maximum health since an AI driver got in is left.
constexpr float BailOutHealthLoss = 0.1f;

// A street vehicle carrying the player or an AI rider must be taken by throwing him off.
bool StreetVehicleRidden(const VehicleComponents& vehicle) {
    const SpecialVehicles::StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get();
    if (!modes) return false;
    const SpecialVehicles::StreetVehicleMode mode = modes->Mode();
    return mode == SpecialVehicles::StreetVehicleMode::Player || mode == SpecialVehicles::StreetVehicleMode::AI;
}

}  // namespace

AbstractVehicleDriver::AbstractVehicleDriver() {
    // The handler is looked up by this string, so renaming the method alone does not change the
    // name it answers to.
    Methods().Add("OnThrowOutDriver", &AbstractVehicleDriver::OnThrowOutDriver);
}

void AbstractVehicleDriver::OnCreate() {
    using Safe = CustomKestruneExtensions;
    // The code below tests each of these references before using it, so a missing component skips
    // its own step. Without a handle sensor or a character control, though, Runnable is false and
    // Run never starts an entry.
    const Engine::GameObject& go = GameObject();
    shotController = go.GetComponent<Combat::ShotController>();
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(go);
    animator = Safe::GetComponentSafe<Engine::Animator>(go);
    rigidbodyHelper = Safe::GetComponentSafe<Player::RigidbodyHelper>(go);
    _collider = Safe::GetComponentSafe<Engine::Collider>(go);
    characterControl = Safe::GetComponentSafe<Player::CharacterControl>(go);
    obstacle = go.GetComponent<Engine::NavMeshObstacle>();
    ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(go);
    vehicleHandleSensor = Safe::GetComponentSafe<VehicleHandleSensor>(go);
    characterHider = go.GetComponent<hideDistance>();
}

Camera::CameraManager* AbstractVehicleDriver::Cameras() {
    // A failed lookup is repeated at the next call, because only a found service is kept. For an
    // AI character no lookup is made.
    if (!cameraManager && isPlayer) cameraManager = ServiceLocator::Get<Camera::CameraManager>(false);
    return cameraManager.Get();
}

GUI::PanelsManager* AbstractVehicleDriver::Panels() {
    if (!panelsManager && isPlayer) panelsManager = ServiceLocator::Get<GUI::PanelsManager>(false);
    return panelsManager.Get();
}

const AnimatorState& AbstractVehicleDriver::NoState() {
    static const AnimatorState none;
    return none;
}

void AbstractVehicleDriver::ResetStates() {
    // The release runs even when the character is in no vehicle, so AfterStop is raised on every
    // reset. The derived class clears its own flags last, when he is already detached.
    SetVehicled(false, nullptr, true);
    onlyThrowOutDriver = false;
    OnResetStates();
}

bool AbstractVehicleDriver::SittingIn() const { return GetSittingState().Running(); }

Engine::Transform* AbstractVehicleDriver::EntryTrigger(bool useTargetTrigger) const {
    const VehicleHandleSensor* sensor = vehicleHandleSensor.Get();
    if (!sensor) return nullptr;
    return useTargetTrigger ? sensor->GetTargetTrigger() : sensor->GetTrigger();
}

VehicleComponents* AbstractVehicleDriver::GetTriggeredVehicle() const {
    Engine::Transform* trigger = EntryTrigger(false);
    return trigger ? trigger->Root().GetComponent<VehicleComponents>() : nullptr;
}

bool AbstractVehicleDriver::Runnable(bool useTargetTrigger) const {
    const bool touching = EntryTrigger(useTargetTrigger) != nullptr;
    // This test looks at the touched vehicle even when the target handle was asked for. Run
    // therefore tests the type of the vehicle behind the chosen handle once more.
    if (const VehicleComponents* touched = GetTriggeredVehicle(); touched && touched->type != GetVehicleType())
        return false;
    return !running && touching && characterControl && characterControl->Grounded();
}

void AbstractVehicleDriver::ClearBeforeRun() { eventBugFix.Clear(); }

void AbstractVehicleDriver::Run(bool onlyThrowOut, bool useTargetTrigger, bool passenger) {
    // All refusals come before BeforeRun, so a refused call raises no event, reserves no door and
    // leaves the flags as they were.
    if (!Runnable(useTargetTrigger)) return;
    Engine::Transform* trigger = EntryTrigger(useTargetTrigger);
    VehicleComponents* vehicle = trigger ? trigger->Root().GetComponent<VehicleComponents>() : nullptr;
    if (!vehicle || vehicle->type != GetVehicleType()) return;
    DoorReservator* guard = (passenger ? vehicle->passengerDoorReservator : vehicle->doorReservator).Get();
    if (guard && guard->Reserved()) return;

    BeforeRun.Raise();
    ClearBeforeRun();
    isPassenger = passenger;
    onlyThrowOutDriver = onlyThrowOut;
    // The entry is mirrored for any handle other than the driver's own, such as the one on the
    // passenger's side.
    if (animatorHandler) animatorHandler->SetMirrorGetInVehicle(trigger != vehicle->handleTrigger.Get());
    // From here other characters' Run calls for this door are refused. SetVehicled(false) gives
    // the reservation back if the entry is broken off.
    if (guard) guard->Reserve(&Transform());
    moveTowardVehicleHandle = true;
    // A passenger gets in beside the driver; anyone else must throw out whoever holds the seat.
    if (!passenger && animatorHandler)
        animatorHandler->SetThrowOutDriver((vehicle->vehicleModesHandler && vehicle->vehicleModesHandler->Held()) ||
                                           StreetVehicleRidden(*vehicle));
    // The character is attached to the seat already at the start of the approach, so a moving
    // vehicle carries him along while he walks to the handle. isPassenger is set above because the
    // seat is chosen by it.
    SetVehicled(true, vehicle, true);
    AfterRun.Raise();
}

void AbstractVehicleDriver::RunDirectlySitting(VehicleComponents& vehicle) {
    BeforeRun.Raise();
    ClearBeforeRun();
    isPassenger = false;
    // The parameter is set here because no approach will end and set it, and ReceivedEnoughDamage
    // and Stop both need it for a seated driver.
    SetUseVehicleParameter(true);
    if (const Engine::Transform* seat = vehicle.sitPoint.Get())
        Transform().SetPositionAndRotation(seat->Position(), seat->Rotation());
    GetSittingState().RunPrompt();
    SetVehicled(true, &vehicle, true);
    // Recording the driver here makes a seated step that tests for it, as CarDriver::SitDown does,
    // treat the hand-over as done. The mode, camera and panel are therefore not switched there.
    vehicle.driver = &Transform();
}

DoorReservator* AbstractVehicleDriver::DoorGuard() const {
    // The remembered vehicle survives a release, so this can still return a guard after the
    // character has left. It is null once that vehicle is gone.
    const VehicleComponents* vehicle = vehicleComponents.Get();
    if (!vehicle) return nullptr;
    return (isPassenger ? vehicle->passengerDoorReservator : vehicle->doorReservator).Get();
}

Engine::Transform* AbstractVehicleDriver::SideHandle() const {
    const VehicleComponents* vehicle = vehicleComponents.Get();
    if (!vehicle) return nullptr;
    return (isPassenger ? vehicle->passengerHandleTrigger : vehicle->handleTrigger).Get();
}

Engine::Transform* AbstractVehicleDriver::SideSeat() const {
    const VehicleComponents* vehicle = vehicleComponents.Get();
    if (!vehicle) return nullptr;
    return (isPassenger ? vehicle->passengerSitPoint : vehicle->sitPoint).Get();
}

float AbstractVehicleDriver::CurrentStateTime() const {
    // Without an animator the time stays at 0, so steps that wait for a later part of an animation
    // do not start.
    return animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

void AbstractVehicleDriver::SetVehicled(bool vehicled, VehicleComponents* vehicle, bool fixRotation) {
    Engine::Transform& self = Transform();
    if (vehicled) {
        running = true;
        // The vehicle is stored before SideSeat is called, since SideSeat reads it from this
        // field.
        vehicleComponents = vehicle;
        if (Engine::Transform* seat = SideSeat()) self.SetParent(seat, true);
        // The health at entry is the baseline for ReceivedEnoughDamage, which ignores the player,
        // so it is taken for AI characters only.
        if (!isPlayer && vehicle && vehicle->health) initialVehicleHealth = vehicle->health->GetCurrentHealth();
    } else {
        running = false;
        // Detaching comes before the rotation is straightened below, so that the angles set there
        // are not relative to a tilted seat.
        self.SetParent(nullptr, true);
        SetUseVehicleParameter(false);
        moveTowardVehicleHandle = false;
        if (VehicleComponents* left = vehicleComponents.Get()) {
            if (DoorReservator* guard = DoorGuard()) guard->ReleaseReservation(&self);
            // The vehicle is emptied only by the character it records as its driver. One who gives
            // up during the approach, or is released a second time, leaves another driver's mode
            // and seat alone.
            if (left->driver.Get() == &self) {
                left->driver = nullptr;
                if (left->vehicleModesHandler) left->vehicleModesHandler->SetMode(VehicleMode::Empty);
                if (left->streetVehicleModesHelper) left->streetVehicleModesHelper->SetEmptyStanding();
            } else if (left->passenger.Get() == &self) {
                left->passenger = nullptr;
            }
            // On every way out, kicked out too, so that the gauge never stays on a player on foot.
            if (isPlayer && left->playerGarbageTruckControl)
                if (GarbageCapacity* gauge = GarbageCapacity::Instance()) gauge->Deactivate();
        }
        // Only the heading is kept: angles of (10, 70, 5) become (0, 70, 0), so he stands upright
        // after leaving a tilted vehicle.
        if (fixRotation) self.SetEulerAngles({0.0f, self.EulerAngles().y, 0.0f});
    }

    // On release this is still the vehicle just left, because the field is not cleared; that is
    // how its carving gets switched off again.
    VehicleComponents* current = vehicleComponents.Get();
    if (isPlayer && current)
        if (auto* vehicleObstacle = current->GetComponent<Engine::NavMeshObstacle>())
            vehicleObstacle->SetCarving(vehicled);
    // The character's own body, collider, control and obstacle are switched together, in opposite
    // sense to being in a vehicle.
    if (rigidbodyHelper) rigidbodyHelper->SetKinematic(vehicled, this);
    if (_collider) _collider->SetEnabled(!vehicled);
    if (characterControl) characterControl->SetEnabled(!vehicled);
    if (obstacle) obstacle->SetEnabled(!vehicled);
    // Listeners are told after everything is restored, so they find Running false and the
    // character's control enabled.
    if (!vehicled) TryInvokeAfterStop();
    if (isPlayer) SendVehicleMessage(vehicled);
}

void AbstractVehicleDriver::SendVehicleMessage(bool entered) {
    ServiceLocator::SendMessage(entered ? MessageID::Player::VehicleEnter : MessageID::Player::VehicleLeave,
                                static_cast<AbstractVehicleDriver*>(this));
}

void AbstractVehicleDriver::TryInvokeAfterStop() { AfterStop.Raise(); }

void AbstractVehicleDriver::Stop() {
    const bool seated = SittingIn();
    if (!moveTowardVehicleHandle && !seated && !GetThrowOutDriverState().Running()) return;
    if (seated) {
        DoorReservator* guard = DoorGuard();
        // A cleared parameter means leaving is already under way, so a repeated request ends here.
        // A reserved door also refuses it, and the caller has to ask again.
        if (!GetUseVehicleParameter() || (guard && guard->Reserved())) return;
        // The door is held for the way out and given back in SetVehicled(false).
        if (guard) guard->Reserve(&Transform());
    }
    if (characterHider) characterHider->ResetStats();
    // The character stays attached and running here. With the approach flag and the parameter
    // cleared, the derived class's frame step plays the exit, if he was seated, and then releases
    // him.
    moveTowardVehicleHandle = false;
    SetUseVehicleParameter(false);
}

void AbstractVehicleDriver::HandleKickOutOffVehicle(bool relocateCharacter, bool relocateForward) {
    Engine::Transform& self = Transform();
    if (relocateCharacter)
        if (const Engine::Transform* handle = SideHandle()) {
            // The character's axes are still the seat's, so the offsets are the vehicle's.
            glm::vec3 at = handle->Position();
            // Forward means 2 m ahead of the handle and 1 m above it; otherwise he lands half a
            // metre outward, to the left for the driver and to the right for a passenger.
            if (relocateForward)
                at += self.Forward() * 2.0f + self.Up() * 1.0f;
            else
                at += self.Right() * (isPassenger ? 0.5f : -0.5f);
            self.SetPosition(at);
        }
    // The player keeps the tilt he had in the seat, while an AI character is set upright. The new
    // position is worked out before this call, while he is still attached.
    SetVehicled(false, nullptr, !isPlayer);
    if (ragdollHelper) ragdollHelper->SetRagdolled(true);
    Camera::CameraManager* cameras = Cameras();
    // A running wreck camera keeps the view and the current panel. Without a camera service the
    // Game panel is still shown.
    if (isPlayer && !(cameras && cameras->RunningWreckCamera())) {
        if (cameras) cameras->SetPlayerCamera();
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
    }
    OnKickedOutOffVehicle.Raise();
    OnHandleKickOutOffVehicle(relocateCharacter, relocateForward);
}

void AbstractVehicleDriver::OnThrowOutDriver() {
    // Slot 0 is cleared at the start of each entry by ClearBeforeRun, which lets the event through
    // again for the next one. An event arriving after the character was released is ignored.
    if (!eventBugFix.SetFiredAndTest(0) || !running) return;
    VehicleComponents* vehicle = vehicleComponents.Get();
    if (vehicle && vehicle->KickOffCurrentDriver(true, false)) OnKickOutDriver.Raise();
}

bool AbstractVehicleDriver::ReceivedEnoughDamage() const {
    const VehicleComponents* vehicle = vehicleComponents.Get();
    // An AI driver whose parameter is cleared is still approaching or already leaving, so damage
    // does not count for him.
    if (isPlayer || !running || !GetUseVehicleParameter() || !vehicle || !vehicle->health) return false;
    // Shares are ratios of floats: a loss of exactly a tenth must not count by a rounding error.
    const float loss = initialVehicleHealth - vehicle->health->GetCurrentHealth();
    // A driver who got in at 0.95 stays at 0.85, a loss of exactly a tenth, and leaves at 0.84.
    return loss > BailOutHealthLoss && !Engine::Mathf::Approximately(loss, BailOutHealthLoss);
}

}  // namespace App::Vehicles
