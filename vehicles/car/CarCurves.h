#pragma once

namespace App::Vehicles {

// 1 - (1 - x)^2: rises fast, then flattens, as revs do within a gear and as the engine loops fade in.
inline float EaseOut(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

}  // namespace App::Vehicles
