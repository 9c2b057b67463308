#pragma once

#include "special_vehicles/airplane/ai/AirTraffic.h"

namespace App::Vehicles::Airplane::AI {

// An airplane flies past once; the manager falls back on it when no other traffic is ready.
class FlybyAirTraffic : public AirTraffic {
public:
    bool IsFallback() const override { return true; }
};

}  // namespace App::Vehicles::Airplane::AI
