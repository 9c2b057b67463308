#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles {
class VehicleModesHandler;
}

namespace App::Vehicles::Firetruck {

class Cannon;
class TankTowerControl;

// The player's hold on the fire truck's tower: while he drives, the turret follows his camera and the water
// cannon fires while the water button is held; once he has left, the turret goes home and the jet stops. Its
// presence marks the vehicle as a fire truck.
class PlayerFiretruckControl : public Engine::Behaviour {
public:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<TankTowerControl> towerControl;
    Engine::Ref<Cannon> cannon;
};

}  // namespace App::Vehicles::Firetruck
