#pragma once

#include "platform/core/Component.h"

namespace Engine {
class RectTransform;
}

namespace App::Player {

class AccelerationJoystick;

// The lever drawn on the touch screen while flying: its knob slides along the track with the finger that
// swipes it, up for a lever pushed towards -1 (a climb), down towards +1.
class AccelerationLeverView : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> knob;
    // Pixels from the track's middle to either end.
    float travel = 100.0f;

    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<AccelerationJoystick> accelerationJoystick;
};

}  // namespace App::Player
