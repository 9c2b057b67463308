#pragma once

#include <cstdint>

namespace App::AI {

enum class NavmeshWalkerSpeed : std::int32_t { Stand = 0, Walk = 1, Run = 2, RunFast = 3 };

// Both the agent's speed and the length of the move given to the locomotion, which turns it into real
// speed through the animation. Run is the single-precision 1/1.3.
constexpr float SpeedFactor(NavmeshWalkerSpeed speed) {
    switch (speed) {
        case NavmeshWalkerSpeed::Stand: return 0.0f;
        case NavmeshWalkerSpeed::Walk: return 0.5f;
        case NavmeshWalkerSpeed::Run: return 0.7692308f;
        case NavmeshWalkerSpeed::RunFast: return 1.0f;
    }
    return 0.0f;
}

}  // namespace App::AI
