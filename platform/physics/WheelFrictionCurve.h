#pragma once

namespace Engine {

// Grip of a tyre against slip: rises linearly from zero to the extremum, then falls linearly to the
// asymptote and stays there. The value times the stiffness times the wheel's load is the friction force.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip factor at the slip (its magnitude), stiffness included.
    float Evaluate(float slip) const;
};

}  // namespace Engine
