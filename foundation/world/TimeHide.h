#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace App {

// A notice that goes away by itself after a few seconds, also when it appears over a paused game: then it
// lets the game run at normal speed while it counts and puts the pause back when it hides.
class TimeHide : public Engine::Behaviour {
public:
    // Below this time scale the game counts as paused.
    static constexpr float PausedBelow = 0.1f;
    // The time scale put back after hiding over a paused game.
    static constexpr float PausedScale = 0.0001f;

    float Timed = 3.0f;

    void OnEnable() override;

private:
    Engine::Routine HideLater();

    bool Pause = false;
};

}  // namespace App
