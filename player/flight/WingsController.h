#pragma once

#include <array>

#include "platform/core/Component.h"
#include "player/flight/WingsAnimationSettings.h"

namespace App::Player {

// The player's wings: one flap cycle per flight direction, of which the flight module keeps at most one
// running.
class WingsController : public Engine::Behaviour {
public:
    WingsAnimationSettings upWingsAnimationSettings;
    WingsAnimationSettings idleWingsAnimationSettings;
    WingsAnimationSettings leftWingsAnimationSettings;
    WingsAnimationSettings rightWingsAnimationSettings;
    WingsAnimationSettings frontWingsAnimationSettings;
    WingsAnimationSettings backWingsAnimationSettings;

    // Ends every cycle but the given one, which is left as it is.
    void DeactivateOther(const WingsAnimationSettings& actualWingsAnimatorSetting);
    void DeactivateAll();

private:
    std::array<WingsAnimationSettings*, 6> Cycles();
};

}  // namespace App::Player
