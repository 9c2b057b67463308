#include "special_vehicles/SkateboardDriver.h"

#include "special_vehicles/street/SkateboardAnimatorHandler.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void SkateboardDriver::OnSeated(Vehicles::VehicleComponents& vehicle) {
    // The board's riding states (pushes, jumps, landings) are states of the rider's skateboard machine.
    SetUseVehicleParameter(true);
    if (SkateboardAnimatorHandler* deck = vehicle.skateboardAnimatorHandler.Get()) deck->SetEnabled(true);
    startSkateboardTimer.Run(StartDelay);
}

void SkateboardDriver::Update() {
    if (!running || !startSkateboardTimer.Done()) return;
    // The start waits for the get-on state: the animator may still be blending into it.
    Handler* rider = AnimatorHandler();
    if (!rider || !rider->GetOnSkateboardState().Running()) return;
    startSkateboardTimer.Stop();
    rider->TriggerStartSkateboard();
    const Vehicles::VehicleComponents* vehicle = Vehicle();
    if (SkateboardAnimatorHandler* deck = vehicle ? vehicle->skateboardAnimatorHandler.Get() : nullptr) deck->TriggerStart();
}

}  // namespace App::SpecialVehicles
