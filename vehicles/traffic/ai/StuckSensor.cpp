/*
 * Runs a timer while throttle brings no movement.
 */
#include "vehicles/traffic/ai/StuckSensor.h"

namespace App::Vehicles {

void StuckSensor::Update(float vertical, float absoluteSpeed) {
    if (vertical != 0.0f && absoluteSpeed < StuckSpeed) {
        // Restarting a running timer in each step would keep it from ever finishing.
        if (!stuckTimer.Running()) stuckTimer.Run(StuckDuration);
    } else {
        stuckTimer.Stop();
    }
}

}  // namespace App::Vehicles
