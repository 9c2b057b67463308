#pragma once

#include "vehicles/firetruck/TankTowerState.h"

namespace App::Vehicles {

// A turret whose behaviour its vehicle's controllers switch: the fire truck's tower, the player's and the enemy
// tanks' turrets.
class ITankTowerControl {
public:
    virtual ~ITankTowerControl() = default;
    virtual void SetState(TankTowerState state) = 0;
};

}  // namespace App::Vehicles
