#pragma once

#include "foundation/helpers/DurationTimer.h"

namespace App::Vehicles {

// Measures how long an AI driver has been giving throttle without the car moving. Runs on physics time,
// because it is fed from the physics step.
class StuckSensor {
public:
    static constexpr float StuckDuration = 6.0f;
    static constexpr float StuckSpeed = 0.2f;

    // Throttle (either way) below StuckSpeed keeps the timer running from its first such step; anything
    // else stops it.
    void Update(float vertical, float absoluteSpeed);
    bool Stuck() const { return stuckTimer.Done(); }
    void Clear() { stuckTimer.Stop(); }

private:
    DurationTimer stuckTimer{true};
};

}  // namespace App::Vehicles
