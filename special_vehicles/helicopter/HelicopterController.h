#pragma once

#include "platform/core/Component.h"

namespace App::Player {

class AccelerationJoystick;
class HelicopterControls;

// The player's flying input, on while the helicopter flies (its manager switches it): the on-screen stick
// pushes it in its own frame, tilted up or down by the lever while the stick is pushed forward, and the
// horizontal look axis turns it. At a desktop the turn keys turn it as well. The guns mounted on the helicopter
// are on exactly while it is: the pilot fires them only in flight.
class HelicopterController : public Engine::Behaviour {
public:
    // The lever's full travel tilts a forward push by this much.
    static constexpr float MaxPushPitch = 25.0f;
    // The input-manager axis of the turn keys.
    static constexpr const char* TurnKeysAxis = "FlightTurn";

    // A held turn key turns as a look axis of this size would: 45 degrees per second with the default
    // controls, where the mouse's look axis is read per physics step.
    float keyTurn = 4.5f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void EnableGuns(bool value);

    Engine::Ref<HelicopterControls> controls;
    Engine::Ref<AccelerationJoystick> accelerationJoystick;
};

}  // namespace App::Player
