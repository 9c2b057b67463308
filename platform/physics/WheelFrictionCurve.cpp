/*
 * Grip climbs linearly to the extremum, moves linearly to the asymptote and stays there, scaled by
 * stiffness; the sign of the slip is ignored.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    float value;
    if (slip <= extremumSlip) {
        value = extremumSlip > 0.0f ? extremumValue * slip / extremumSlip : extremumValue;
    } else if (slip < asymptoteSlip) {
        // This branch implies asymptoteSlip exceeds extremumSlip, so the divisor is positive.
        float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

}  // namespace Engine
