#pragma once

#include "ai/MechSpawnPoint.h"
#include "ai/TankSpawner.h"

namespace App::AI {

// Keeps drivable mechs parked for the player, by the tanks' rules, at its mech points.
class MechSpawner : public TankSpawner {
protected:
    VehicleCategory GetCategory() const override { return VehicleCategory::Mech; }
};

}  // namespace App::AI
