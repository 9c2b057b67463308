/*
 * Takes a character through boarding, riding and leaving a street vehicle, one step per frame,
 * steered by the animator. While moveTowardVehicleHandle is set, Update walks him to the handle;
 * after that StepState picks its branch from the animation state that is running. The boarding and
 * leaving branches renew the vehicle's one-second standing hold, and TakeSeat replaces that hold
 * with player or AI mode. Once no state runs and the use-vehicle parameter is off,
 * SetVehicled(false, ...) releases him.
 */
#include "special_vehicles/street/StreetVehicleDriver.h"

#include "gui/PanelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "player/camera/CameraManager.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

namespace {

// Metres per second of the character's moves and degrees per second of his turns while he boards or leaves.
constexpr float WalkSpeed = 3.0f;
constexpr float TurnRate = 250.0f;
// Share of the get-off state after which he steps back to the handle.
constexpr float StepOffAfter = 0.4f;

}  // namespace

// The state is fetched through the member pointer given at construction, so one class serves
// vehicle kinds with different animations. NoState() stands in while there is no animator handler,
// which spares callers a null check.
const AnimatorState& StreetVehicleDriver::GetOnState() const {
    return AnimatorHandler() ? (AnimatorHandler()->*boarding.getOnState)() : NoState();
}

const AnimatorState& StreetVehicleDriver::GetOffState() const {
    return AnimatorHandler() ? (AnimatorHandler()->*boarding.getOffState)() : NoState();
}

// Only a Free vehicle is changed here; one that already stands or is ridden keeps its mode. On
// release modes is null, so the call goes straight to the base class.
void StreetVehicleDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    StreetVehicleModesHelper* modes = vehicled && vehicle ? vehicle->streetVehicleModesHelper.Get() : nullptr;
    // A vehicle lying on the ground is stood up before anyone walks to it.
    if (modes && modes->Mode() == StreetVehicleMode::Free) modes->SetEmptyStanding();
    AbstractVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
}

Engine::Transform* StreetVehicleDriver::ApproachTarget(const Vehicles::VehicleComponents& vehicle) const {
    return vehicle.handleTrigger.Get();
}

void StreetVehicleDriver::HoldStanding(Vehicles::VehicleComponents& vehicle) {
    if (StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get()) modes->SetEmptyStanding();
}

void StreetVehicleDriver::MoveToward(const Engine::Transform& target) {
    Engine::Transform& self = Transform();
    const float deltaTime = Engine::Time::DeltaTime();
    // Neither call overshoots its target, which lets Approach wait for the two poses to match. In
    // a 0.02 s frame he moves at most 0.06 m and turns at most 5 degrees.
    self.SetPosition(Engine::Mathf::MoveTowards(self.Position(), target.Position(), WalkSpeed * deltaTime));
    self.SetRotation(Engine::Mathf::RotateTowards(self.Rotation(), target.Rotation(), TurnRate * deltaTime));
}

void StreetVehicleDriver::Update() {
    if (!running) return;
    Vehicles::VehicleComponents* vehicle = Vehicle();
    // Without a vehicle or an animator handler no later step could finish, so the character is
    // released at once.
    if (!vehicle || !AnimatorHandler()) {
        SetVehicled(false, nullptr, true);
        return;
    }
    OnRidingFrame(*vehicle);
    if (moveTowardVehicleHandle)
        Approach(*vehicle);
    else
        StepState(*vehicle);
}

void StreetVehicleDriver::Approach(Vehicles::VehicleComponents& vehicle) {
    HoldStanding(vehicle);
    const Engine::Transform* handle = ApproachTarget(vehicle);
    if (!handle) {
        Stop();
        return;
    }
    MoveToward(*handle);
    const Engine::Transform& self = Transform();
    // Position and rotation must both match before he may mount. From 1.5 m away and 90 degrees
    // off, the turn is done after 0.36 s but the walk takes 0.5 s, so he waits for the walk.
    if (!Engine::Mathf::Approximately(self.Position(), handle->Position()) ||
        !Engine::Mathf::Approximately(self.Rotation(), handle->Rotation()))
        return;
    // From the next frame on Update goes to StepState. The parameter set here also keeps
    // StepState's last branch from releasing him before the get-on state has begun.
    moveTowardVehicleHandle = false;
    SetUseVehicleParameter(true);
    OnReachedHandle(vehicle);
}

void StreetVehicleDriver::StepState(Vehicles::VehicleComponents& vehicle) {
    if (GetThrowOutDriverState().Running()) {
        HoldStanding(vehicle);
        // Someone who came only to throw the rider off leaves once the throw has begun.
        if (onlyThrowOutDriver) Stop();
    } else if (GetOnState().Running() && !GetUseVehicleParameter()) {
        // He gave up after the throw-out (or came only for it): he leaves without getting on.
        SetVehicled(false, nullptr, true);
    } else if (GetOnState().Running()) {
        HoldStanding(vehicle);
        const Engine::Transform* seat = vehicle.sitPoint.Get();
        // StartOfState is -1, below any state time, so such a kind slides him from the first
        // frame. A larger share leaves him at the handle until that part of the animation has
        // played.
        if (seat && CurrentStateTime() > boarding.seatSlideAfter) MoveToward(*seat);
        WhileGettingOn(vehicle);
    } else if (SittingIn()) {
        const StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get();
        const StreetVehicleMode mode = modes ? modes->Mode() : StreetVehicleMode::EmptyStanding;
        // TakeSeat moves the helper to Player or AI, so this test fails on the following frames
        // and the seat is taken once per ride.
        if (mode != StreetVehicleMode::Player && mode != StreetVehicleMode::AI) TakeSeat(vehicle);
    } else if (GetOffState().Running()) {
        HoldStanding(vehicle);
        // For the first 40% of the state the animation alone moves him; then he is drawn to the
        // handle, so that he is released beside the vehicle.
        if (const Engine::Transform* handle = vehicle.handleTrigger.Get(); handle && CurrentStateTime() > StepOffAfter)
            MoveToward(*handle);
        if (isPlayer) ShowOnFootView();
    } else if (!GetUseVehicleParameter()) {
        // With the parameter still set, the animator is only between states and he is kept; with
        // it cleared, he has finished leaving.
        SetVehicled(false, nullptr, true);
    }
}

void StreetVehicleDriver::ShowOnFootView() {
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

void StreetVehicleDriver::TakeSeat(Vehicles::VehicleComponents& vehicle) {
    // The driver is recorded first, so that the mode switch, the camera calls and OnSeated already
    // find the rider on the vehicle.
    vehicle.driver = &Transform();
    if (StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get()) {
        if (isPlayer)
            modes->SetPlayerState();
        else
            modes->SetAIState();
    }
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) {
            if (GetVehicleType() == VehicleType::Skateboard)
                cameras->SetSkateboardCamera(&vehicle.GameObject());
            else
                cameras->SetVehicleCamera(vehicle);
        }
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Bicycle);
    }
    // Given up only after driver names him, which leaves no moment when the vehicle is neither
    // reserved nor occupied.
    if (Vehicles::DoorReservator* guard = vehicle.doorReservator.Get()) guard->ReleaseReservation(&Transform());
    OnSeated(vehicle);
}

// Weights of 1 let the grips override the animated hands completely. The grip poses are read at
// the moment of the call, so it has to be repeated for the hands to follow a turning handlebar. A
// missing grip skips that hand only.
void StreetVehicleDriver::GripHandlebar(const Vehicles::VehicleComponents& vehicle) {
    Engine::Animator* body = animator.Get();
    if (!body) return;
    const struct {
        Engine::AvatarIKGoal goal;
        const Engine::Transform* grip;
    } hands[] = {{Engine::AvatarIKGoal::LeftHand, vehicle.leftHandle.Get()},
                 {Engine::AvatarIKGoal::RightHand, vehicle.rightHandle.Get()}};
    for (const auto& hand : hands) {
        if (!hand.grip) continue;
        body->SetIKPositionWeight(hand.goal, 1.0f);
        body->SetIKRotationWeight(hand.goal, 1.0f);
        body->SetIKPosition(hand.goal, hand.grip->Position());
        body->SetIKRotation(hand.goal, hand.grip->Rotation());
    }
}

}  // namespace App::SpecialVehicles
