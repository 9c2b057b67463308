#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "special_vehicles/airplane/ai/AirTraffic.h"

namespace App::Vehicles::Airplane::AI {

// An airplane circles the closed path for a set time; after that the flight counts as over, but the airplane
// keeps circling until the player is far enough away for it to be removed.
class LoopAirTraffic : public AirTraffic {
public:
    // Seconds of circling.
    float duration = 60.0f;

    bool IsFallback() const override { return true; }
    bool IsLoop() const override { return true; }

protected:
    void OnRun() override;
    void OnStop() override;
    void OnUpdate(float deltaTime) override;

private:
    DurationTimer timer;
};

}  // namespace App::Vehicles::Airplane::AI
