#pragma once

#include <cmath>

namespace App::Levels {

// A load operation's progress as the loading bars show it: two decimals, halves to the even digit.
inline double RoundProgress(float progress) { return std::nearbyint(static_cast<double>(progress) * 100.0) / 100.0; }

// A held load stops at 0.9; from here on the load is complete but for its activation.
constexpr float HeldLoadProgress = 0.89f;

}  // namespace App::Levels
