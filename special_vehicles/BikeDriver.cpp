/*
 * Runs the motorbike ride as a frame-by-frame sequence led by the animator. Update first walks the
 * character to the handle; on arrival the use parameter is set, and from then on StepState acts on
 * whichever bike state is running: pulling a rider off, getting on, sitting or getting off. The
 * ride is released once none of these runs and the parameter is off. The moveTowardVehicleHandle
 * flag separates the walk from the animated part, so it must be cleared before the states are
 * followed.
 */
#include "special_vehicles/BikeDriver.h"

#include "gui/PanelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/camera/CameraManager.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"

namespace App::SpecialVehicles {

namespace {

// Metres and degrees per second of the character's walk to the handle and onto the seat.
constexpr float WalkSpeed = 3.0f;
constexpr float TurnRate = 250.0f;
// Share of the get-on and get-off clips after which the character slides onto the seat or off to the handle.
constexpr float SlideStart = 0.4f;
// Once anyone sat on it, a motorbike is known by this name.
constexpr const char* StolenName = "stolen";

}  // namespace

BikeDriver::BikeDriver() { Methods().Add("OnGetOffBike", &BikeDriver::OnGetOffBike); }

// The result is a reference, so without an animator handler the shared NoState stands in for the
// missing state.
const AnimatorState& BikeDriver::GetSittingState() const {
    return animatorHandler ? animatorHandler->SittingOnBikeState() : NoState();
}

const AnimatorState& BikeDriver::GetThrowOutDriverState() const {
    return animatorHandler ? animatorHandler->ThrowOutBikeDriverState() : NoState();
}

bool BikeDriver::GetUseVehicleParameter() const { return animatorHandler && animatorHandler->UseBike(); }

void BikeDriver::SetUseVehicleParameter(bool useVehicle) {
    if (animatorHandler) animatorHandler->SetUseBike(useVehicle);
}

void BikeDriver::Stop() {
    AbstractVehicleDriver::Stop();
    // Neither in the bike's clips nor fading into them: the get-on never began.
    const bool inBikeMachine = animatorHandler && animatorHandler->BikeMachine().RunningNowOrNext();
    // The running flag is read after the base Stop, so a ride that it has already ended is left
    // alone. With the parameter off and no bike state running, StepState reaches its last branch
    // on the next frame and releases the bike.
    if (running && !moveTowardVehicleHandle && !inBikeMachine) SetUseVehicleParameter(false);
}

void BikeDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    // Set before the base call, so that the blend already fits this bike when the entry starts;
    // Update then keeps it current.
    if (vehicled && vehicle && animatorHandler) animatorHandler->SetSItOnBicycleBlend(vehicle->sittingBlend);
    AbstractVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
}

bool BikeDriver::MoveToward(const Engine::Transform& target) {
    Engine::Transform& self = Transform();
    const float deltaTime = Engine::Time::DeltaTime();
    // A frame of 0.02 s moves him at most 0.06 m and turns him at most 5 degrees. Position and
    // rotation run side by side and both must match: from 1.2 m and 90 degrees away, the walk
    // takes 0.4 s and the turn 0.36 s, so the walk decides.
    self.SetPosition(Engine::Mathf::MoveTowards(self.Position(), target.Position(), WalkSpeed * deltaTime));
    self.SetRotation(Engine::Mathf::RotateTowards(self.Rotation(), target.Rotation(), TurnRate * deltaTime));
    return Engine::Mathf::Approximately(self.Position(), target.Position()) &&
           Engine::Mathf::Approximately(self.Rotation(), target.Rotation());
}

void BikeDriver::Update() {
    if (!running) return;
    Vehicles::VehicleComponents* bike = Vehicle();
    if (!bike || !animatorHandler) {
        // With the bike or the animator handler gone, no state could ever end the ride, so it is
        // released at once.
        SetVehicled(false, nullptr, true);
        return;
    }
    animatorHandler->SetSItOnBicycleBlend(bike->sittingBlend);
    if (moveTowardVehicleHandle)
        Approach(*bike);
    else
        StepState(*bike);
}

void BikeDriver::Approach(const Vehicles::VehicleComponents& bike) {
    const Engine::Transform* handle = bike.handleTrigger.Get();
    // Without a handle he could never arrive and would stay in the walk, so the entry is stopped
    // instead.
    if (!handle) {
        Stop();
        return;
    }
    if (!MoveToward(*handle)) return;
    // Both changes belong together: the flag sends the next Update to StepState, and the parameter
    // asks the animator for the get-on clip. Until that clip runs, the parameter also keeps
    // StepState from releasing the bike.
    moveTowardVehicleHandle = false;
    SetUseVehicleParameter(true);
}

// The first running state wins. When none of the four runs, a parameter still on means that the
// animator is between states, and the frame just waits; a parameter that is off means that the
// ride is over.
void BikeDriver::StepState(Vehicles::VehicleComponents& bike) {
    const Player::Definition::PlayerAnimatorHandler& states = *animatorHandler;
    if (states.ThrowOutBikeDriverState().Running()) {
        // Someone who came only to pull the rider off gives up once he is off.
        if (onlyThrowOutDriver) Stop();
    } else if (states.GetOnBikeState().Running()) {
        // A 2 s clip starts the slide after 0.8 s. The result of MoveToward is ignored, because
        // the animator's change to the sitting state, not his position, marks him as seated.
        if (CurrentStateTime() > SlideStart)
            if (const Engine::Transform* seat = bike.sitPoint.Get()) MoveToward(*seat);
    } else if (states.SittingOnBikeState().Running()) {
        SitDown(bike);
    } else if (states.GetOffBikeState().Running()) {
        GetOff(bike);
    } else if (!GetUseVehicleParameter()) {
        SetVehicled(false, nullptr, true);
    }
}

void BikeDriver::SitDown(Vehicles::VehicleComponents& bike) {
    Engine::Transform& self = Transform();
    Vehicles::VehicleModesHandler* modes = bike.vehicleModesHandler.Get();
    // Without a modes switch, the driver record tells the first seated frame from the others.
    const bool handedOver = modes ? modes->Held() : bike.driver.Get() == &self;
    // Camera, panel and mode are set on the handover alone; repeating them each seated frame would
    // override any change made during the ride.
    if (!handedOver) {
        if (modes) modes->SetMode(isPlayer ? Vehicles::VehicleMode::Player : Vehicles::VehicleMode::AI);
        bike.driver = &self;
        if (isPlayer) {
            if (Camera::CameraManager* cameras = Cameras()) cameras->SetVehicleCamera(bike);
            if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Vehicle);
        }
        if (bike.GameObject().Name() != StolenName) bike.GameObject().SetName(StolenName);
    }
    // Outside the handover block, so the reservation is dropped on each seated frame and not just
    // on the first.
    if (Vehicles::DoorReservator* guard = bike.doorReservator.Get()) guard->ReleaseReservation(&self);
}

void BikeDriver::GetOff(Vehicles::VehicleComponents& bike) {
    if (CurrentStateTime() > SlideStart)
        if (const Engine::Transform* handle = bike.handleTrigger.Get()) MoveToward(*handle);
    // The bike is emptied from the first get-off frame, while the slide to the handle waits for
    // its share of the clip. The steps below repeat on each frame of this state; the release
    // itself is left to StepState after the clip.
    if (Vehicles::VehicleModesHandler* modes = bike.vehicleModesHandler.Get()) modes->SetMode(Vehicles::VehicleMode::Empty);
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
    }
}

void BikeDriver::OnAnimatorIK(int) {
    if (!running || !animator || !animatorHandler || !animatorHandler->SittingOnBikeState().Running()) return;
    const Vehicles::VehicleComponents* bike = Vehicle();
    if (!bike) return;
    Engine::Animator& pose = *animator;
    const struct {
        Engine::AvatarIKGoal goal;
        const Engine::Ref<Engine::Transform>& target;
        bool rotation;
    } grips[] = {{Engine::AvatarIKGoal::LeftHand, bike->leftHandle, true},
                 {Engine::AvatarIKGoal::RightHand, bike->rightHandle, true},
                 {Engine::AvatarIKGoal::LeftFoot, bike->leftPedal, false},
                 {Engine::AvatarIKGoal::RightFoot, bike->rightPedal, false}};
    for (const auto& grip : grips) {
        const Engine::Transform* target = grip.target.Get();
        if (!target) continue;
        // Full weight puts the limb on its goal instead of where the clip has it; a limb without a
        // target was skipped above and keeps the clip's pose.
        pose.SetIKPositionWeight(grip.goal, 1.0f);
        pose.SetIKPosition(grip.goal, target->Position());
        // Feet take a position only and keep the clip's rotation; hands also turn with the grips.
        if (!grip.rotation) continue;
        pose.SetIKRotationWeight(grip.goal, 1.0f);
        pose.SetIKRotation(grip.goal, target->Rotation());
    }
}

}  // namespace App::SpecialVehicles
