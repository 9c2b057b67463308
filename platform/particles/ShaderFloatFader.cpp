/*
 * Turns elapsed time into a float by linear interpolation and writes it to the material property
 * on each update from the base class.
 */
#include "platform/particles/ShaderFloatFader.h"

#include <algorithm>
#include <cmath>

#include "platform/rendering/Material.h"

namespace Engine {

float ShaderFloatFader::ValueAt(float time) const {
    if (seconds <= 0.0f) return endValue;
    // With seconds at 2 and time at 5, looping gives 1 / 2 = 0.5, while playing once is capped at
    // 1 and holds the end value.
    float progress = loop ? std::fmod(time, seconds) / seconds : std::min(time / seconds, 1.0f);
    return startValue + (endValue - startValue) * progress;
}

void ShaderFloatFader::Write(Material& target, float time) const { target.SetFloat(PropertyName(), ValueAt(time)); }

}  // namespace Engine
