#pragma once

#include "ai/TankSpawnPoint.h"

namespace App::AI {

// The place of a parked drivable mech; it behaves as a tank's.
class MechSpawnPoint : public TankSpawnPoint {};

}  // namespace App::AI
