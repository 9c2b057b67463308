/*
 * Plays a character's entry into a car, his ride and his exit, one step per frame. While the
 * approach flag is set, Update walks him to the handle; reaching it sets the animator's car
 * parameter, and from then on StepState acts on whichever animator state is running. The seated
 * state leads to SitDown, which hands the car over to him. Clearing the parameter, as Stop does,
 * starts the way out, and StepState releases him once none of its states is running. Door sounds
 * come from separate named event handlers, whose fired marks are cleared at each new entry.
 */
#include "vehicles/CarDriver.h"

#include "combat/shooting/ShotController.h"
#include "gui/PanelsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/camera/CameraManager.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarSounds.h"
#include "vehicles/garbage/GarbageCapacity.h"

namespace App::Vehicles {

namespace {

// Degrees per second of the character's and the doors' turns, and metres per second of his moves.
constexpr float WalkSpeed = 3.0f;
// At this rate a half turn takes 0.72 s; in the seat, at 500, it takes 0.36 s.
constexpr float ApproachTurnRate = 250.0f;
constexpr float SeatSettleTurnRate = 500.0f;
// The 45 degree swing takes 0.15 s at this rate and 0.18 s at DoorRate.
constexpr float DoorOpenRate = 300.0f;
constexpr float DoorRate = 250.0f;
// The driver's door swings out to the left, the passenger's to the right.
constexpr float DoorOpenAngle = 45.0f;
// Once anyone sat in its driver's seat, a car is known by this name.
constexpr const char* StolenName = "stolen";

glm::quat YawRotation(float degrees) { return Engine::Mathf::AngleAxis(degrees, {0.0f, 1.0f, 0.0f}); }

}  // namespace

CarDriver::CarDriver() {
    Methods().Add("OnOpenDoor", &CarDriver::OnOpenDoor);
    Methods().Add("OnCloseDoor", &CarDriver::OnCloseDoor);
}

const AnimatorState& CarDriver::GetSittingState() const {
    // A reference has to be returned, so a character without the handler gets the shared
    // placeholder state.
    return animatorHandler ? animatorHandler->SittingInCarState() : NoState();
}

const AnimatorState& CarDriver::GetThrowOutDriverState() const {
    return animatorHandler ? animatorHandler->ThrowOutDriverState() : NoState();
}

bool CarDriver::GetUseVehicleParameter() const { return animatorHandler && animatorHandler->UseCar(); }

void CarDriver::SetUseVehicleParameter(bool useVehicle) {
    // The weapon follows the parameter, so every path that clears it, Stop and the release in
    // SetVehicled included, also brings the default weapon back.
    if (animatorHandler) animatorHandler->SetUseCar(useVehicle);
    if (!shotController) return;
    if (useVehicle)
        shotController->HideDefaultWeapon();
    else
        shotController->ShowDefaultWeapon();
}

void CarDriver::ClearBeforeRun() {
    AbstractVehicleDriver::ClearBeforeRun();
    // The door marks are cleared along with the base's throw-out mark, so a new entry can sound
    // the doors again.
    doorEvents.Clear();
}

void CarDriver::Stop() {
    AbstractVehicleDriver::Stop();
    stayInCar = false;
}

void CarDriver::OnResetStates() {
    AbstractVehicleDriver::OnResetStates();
    stayInCar = false;
}

void CarDriver::RunPassenger(bool stay) {
    // A passenger uses the target handle, not the touched one, and never comes only to throw
    // somebody out.
    Run(false, true, true);
    stayInCar = stay;
}

void CarDriver::Update() {
    if (!running) return;
    if (moveTowardVehicleHandle)
        Approach();
    else
        StepState();
}

void CarDriver::MoveToward(const Engine::Transform& target, float degreesPerSecond) {
    Engine::Transform& self = Transform();
    const float deltaTime = Engine::Time::DeltaTime();
    // Both steps are scaled by the frame time and stop at the target instead of passing it. A
    // frame of 0.02 s moves him at most 0.06 m and, at 250 degrees per second, turns him at most 5
    // degrees.
    self.SetPosition(Engine::Mathf::MoveTowards(self.Position(), target.Position(), WalkSpeed * deltaTime));
    self.SetRotation(Engine::Mathf::RotateTowards(self.Rotation(), target.Rotation(), degreesPerSecond * deltaTime));
}

void CarDriver::Approach() {
    const Engine::Transform* handle = SideHandle();
    if (!handle) {
        // The approach flag is still set, so Stop accepts this request. The next frame goes to
        // StepState, which releases him.
        Stop();
        return;
    }
    MoveToward(*handle, ApproachTurnRate);
    const Engine::Transform& self = Transform();
    // Position and rotation must both have arrived, so he may stand at the handle for some frames
    // while still turning.
    if (!Engine::Mathf::Approximately(self.Position(), handle->Position()) ||
        !Engine::Mathf::Approximately(self.Rotation(), handle->Rotation()))
        return;
    moveTowardVehicleHandle = false;
    // The parameter lets the animator begin the entry. Until its first state runs, StepState finds
    // nothing to do and, with the parameter set, does not release him.
    SetUseVehicleParameter(true);
}

Engine::Transform* CarDriver::SideDoor() const {
    const VehicleComponents* vehicle = Vehicle();
    return vehicle ? (isPassenger ? vehicle->passengerDoor : vehicle->door).Get() : nullptr;
}

void CarDriver::TurnDoor(bool open, float degreesPerSecond) {
    Engine::Transform* door = SideDoor();
    if (!door) return;
    // The angle is local to the door's parent, so it holds however the car stands: +45 degrees for
    // the driver's door, -45 for the passenger's, and no rotation when closed.
    const glm::quat target = open ? YawRotation(isPassenger ? -DoorOpenAngle : DoorOpenAngle) : glm::quat(1, 0, 0, 0);
    door->SetLocalRotation(
        Engine::Mathf::RotateTowards(door->LocalRotation(), target, degreesPerSecond * Engine::Time::DeltaTime()));
}

void CarDriver::StepState() {
    VehicleComponents* vehicle = Vehicle();
    const Player::Definition::PlayerAnimatorHandler* states = animatorHandler.Get();
    if (!vehicle || !states) {
        // With the car or the handler gone no state could finish the ride, so he is released at
        // once instead of staying attached.
        SetVehicled(false, nullptr, true);
        return;
    }
    // The thresholds below are shares of the running animation: 0.6 of a clip lasting 2 s is
    // reached after 1.2 s.
    const float nt = CurrentStateTime();
    Engine::Transform& self = Transform();
    if (states->OpenCarDoorState().Running()) {
        if (nt > 0.6f) TurnDoor(true, DoorOpenRate);
    } else if (states->ThrowOutDriverState().Running()) {
        // Someone who came only to pull the driver out gives up once he is out.
        if (onlyThrowOutDriver) Stop();
    } else if (states->GetInCarState().Running()) {
        // He is a child of the seat, so turning to no local rotation lines him up with it. He
        // moves onto the seat only after the first 0.3.
        if (nt <= 0.3f) {
            self.SetLocalRotation(Engine::Mathf::RotateTowards(self.LocalRotation(), glm::quat(1, 0, 0, 0),
                                                               SeatSettleTurnRate * Engine::Time::DeltaTime()));
        } else if (const Engine::Transform* seat = SideSeat()) {
            MoveToward(*seat, ApproachTurnRate);
        }
    } else if (states->CloseCarDoorFromInsideState().Running()) {
        if (nt > 0.5f) TurnDoor(false, DoorRate);
    } else if (states->SittingInCarState().Running()) {
        SitDown(*vehicle);
    } else if (states->GetOutOffCarState().Running()) {
        // The later part is tested first. Up to 0.1 nothing moves, up to 0.3 the door opens, and
        // after that he moves to the handle.
        if (nt > 0.3f) {
            if (const Engine::Transform* handle = SideHandle()) MoveToward(*handle, ApproachTurnRate);
        } else if (nt > 0.1f) {
            TurnDoor(true, DoorRate);
        }
    } else if (states->CloseCarDoorState().Running()) {
        if (nt > 0.2f) TurnDoor(false, DoorRate);
        if (isPlayer) {
            if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
            if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
        }
    } else if (!GetUseVehicleParameter()) {
        // This ends both a finished exit and an abandoned approach. With the parameter still set,
        // a gap between two states is simply waited out.
        SetVehicled(false, nullptr, true);
    }
}

// Runs on every seated frame; the mode test (or, without a modes switch, the driver test) lets the hand-over
// happen once per entry.
void CarDriver::SitDown(VehicleComponents& vehicle) {
    Engine::Transform& self = Transform();
    if (isPassenger) {
        // A passenger changes neither the car's mode nor its driver, and the camera and panel stay
        // as they are.
        vehicle.passenger = &self;
        if (vehicle.passengerDoorReservator) vehicle.passengerDoorReservator->ReleaseReservation(&self);
        return;
    }
    VehicleModesHandler* modes = vehicle.vehicleModesHandler.Get();
    // Besides preventing a second hand-over, this return keeps the door reservation that Stop
    // takes while the seated state is still playing.
    if (vehicle.driver.Get() == &self) return;
    // While the seat is still held nothing is taken over, and the test is repeated on the next
    // seated frame.
    if (modes && modes->Held()) return;
    // Every car template carries both; one that lacks them is still driven, and said so once per entry.
    if (!modes || !vehicle.carSounds) {
        const char* missing = !modes && !vehicle.carSounds ? "VehicleModesHandler and CarSounds"
                              : !modes                     ? "VehicleModesHandler"
                                                           : "CarSounds";
        Engine::Debug::LogWarning("Car '{0}' is driven without its {1}.", vehicle.GameObject().Name(), missing);
    }
    // From the next frame on, this assignment makes the driver test above return, also for a car
    // without a modes switch.
    vehicle.driver = &self;
    if (modes) modes->SetMode(isPlayer ? VehicleMode::Player : VehicleMode::AI);
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) cameras->SetVehicleCamera(vehicle);
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Vehicle);
        if (vehicle.playerGarbageTruckControl)
            if (GarbageCapacity* gauge = GarbageCapacity::Instance()) gauge->Activate();
    }
    if (vehicle.GameObject().Name() != StolenName) vehicle.GameObject().SetName(StolenName);
    // Until this release the reserved door makes Run refuse others and Stop refuse this driver, so
    // he cannot leave before the hand-over is complete.
    if (vehicle.doorReservator) vehicle.doorReservator->ReleaseReservation(&self);
}

void CarDriver::PlayDoorSound(bool open) {
    const VehicleComponents* vehicle = Vehicle();
    const CarSounds* sounds = vehicle ? vehicle->carSounds.Get() : nullptr;
    if (!sounds) return;
    Engine::AudioSource* source = (open ? sounds->openDoor : sounds->closeDoor).Get();
    if (source) source->Play();
}

void CarDriver::OnOpenDoor() {
    if (doorEvents.SetFiredAndTest(Open)) PlayDoorSound(true);
}

void CarDriver::OnCloseDoor() {
    // Closing from inside and from outside have separate marks, so the sound on the way in does
    // not use up the one on the way out.
    const bool outside = animatorHandler && animatorHandler->CloseCarDoorState().Running();
    if (!doorEvents.SetFiredAndTest(outside ? CloseFromOutside : CloseFromInside)) return;
    PlayDoorSound(false);
    if (!outside) return;
    // After an exit the door is put fully shut, even if TurnDoor has not finished its swing.
    if (Engine::Transform* door = SideDoor()) door->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace App::Vehicles
