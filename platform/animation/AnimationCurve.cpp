/*
 * Samples a keyed curve by finding the two keys around a time and blending their values.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The end checks guarantee a neighbour on both sides. Keys (1, 10) and (3, 20) give f = 0.5
    // and 15 at time 2.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

}  // namespace Engine
