/*
 * Scales the bound colour's alpha by a strength computed from time alone, keeping no progress
 * between writes.
 */
#include "platform/particles/ShaderColorFader.h"

#include <algorithm>

#include "platform/rendering/Material.h"

namespace Engine {

float ShaderColorFader::Strength(float t) const {
    if (fadeInSeconds > 0.0f && t < fadeInSeconds) return t / fadeInSeconds;
    if (fadeOutDelaySeconds < 0.0f) return 1.0f;
    // With fade-in 1, delay 2 and fade-out 4, time 5 is 2 s into the fade-out and gives 0.5.
    float intoFadeOut = t - std::max(fadeInSeconds, 0.0f) - fadeOutDelaySeconds;
    if (intoFadeOut <= 0.0f) return 1.0f;
    if (fadeOutSeconds <= 0.0f) return 0.0f;
    return std::max(0.0f, 1.0f - intoFadeOut / fadeOutSeconds);
}

void ShaderColorFader::OnBind(Material& target) { fullColor = target.GetColor(PropertyName()); }

void ShaderColorFader::Write(Material& target, float t) const {
    target.SetColor(PropertyName(), glm::vec4(glm::vec3(fullColor), fullColor.w * Strength(t)));
}

}  // namespace Engine
