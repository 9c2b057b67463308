#pragma once

#include "vehicles/AbstractVehicleDriver.h"

namespace App::Vehicles {

// The driver of road cars: every car, police car, taxi, ambulance, fire truck and garbage truck is entered
// through it. Each frame it walks the character to the door handle, opens the door, throws out whoever
// holds the seat, gets in, closes the door and sits down, then hands the car to the player or the AI; on
// leaving it plays the same in reverse and releases the character.
class CarDriver : public AbstractVehicleDriver {
public:
    CarDriver();

    // An AI passenger stays in the car; the AI's transitions read it.
    bool StayInCar() const { return stayInCar; }

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    const AnimatorState& GetSittingState() const override;
    const AnimatorState& GetThrowOutDriverState() const override;
    bool GetUseVehicleParameter() const override;
    void SetUseVehicleParameter(bool useVehicle) override;
    void Stop() override;

    // Boards through the target handle on the passenger side; stayInCar is kept whether the entry starts or not.
    void RunPassenger(bool stayInCar);

    void Update() override;

    // Animation events of the door clips.
    void OnOpenDoor();
    void OnCloseDoor();

protected:
    void ClearBeforeRun() override;
    void OnResetStates() override;

private:
    // Guards of the door events, once per entry.
    enum DoorEvent { CloseFromInside = 0, CloseFromOutside = 1, Open = 2 };

    void Approach();
    void StepState();
    void SitDown(VehicleComponents& vehicle);
    Engine::Transform* SideDoor() const;
    void TurnDoor(bool open, float degreesPerSecond);
    void MoveToward(const Engine::Transform& target, float degreesPerSecond);
    void PlayDoorSound(bool open);

    bool stayInCar = false;
    AnimatorEventBugFix doorEvents{3};
};

}  // namespace App::Vehicles
