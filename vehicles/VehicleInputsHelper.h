#pragma once

namespace App::Vehicles {

// The pedals and the steering of the player's cars, motorbikes, bicycles and gyroboards: the on-screen
// buttons through the touch kit and the "Vertical" and "Horizontal" axes of the input table, whichever is
// used. No state: the caller keeps its ramped steering value.
class VehicleInputsHelper {
public:
    // +1 forward, -1 back, 0 neither; forward wins when both are held.
    static float GetVerticalInput();
    // Moves the caller's steering value toward -1 (left), +1 (right) or 0 by at most five times the physics
    // step, so that steering ramps over 0.2 s; left wins when both are held.
    static float GetHorizonatalInput(float horizontalInput);
    // The car has no jump, so its jump control (Space, or the on-screen jump button) pulls the brakes.
    static bool GetBrakeInput();
};

}  // namespace App::Vehicles
