#include "platform/particles/ShaderFader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/rendering/Material.h"

namespace Engine {

void ShaderFader::ResetFade() {
    elapsed = 0.0f;
    WriteNow();
}

void ShaderFader::Bind(std::shared_ptr<Material> target) {
    material = std::move(target);
    if (material) OnBind(*material);
    WriteNow();
}

void ShaderFader::Update() {
    elapsed += Time::DeltaTime();
    WriteNow();
}

void ShaderFader::WriteNow() {
    if (material) Write(*material, elapsed);
}

float ShaderColorFader::Strength(float t) const {
    if (fadeInSeconds > 0.0f && t < fadeInSeconds) return t / fadeInSeconds;
    if (fadeOutDelaySeconds < 0.0f) return 1.0f;
    float intoFadeOut = t - std::max(fadeInSeconds, 0.0f) - fadeOutDelaySeconds;
    if (intoFadeOut <= 0.0f) return 1.0f;
    if (fadeOutSeconds <= 0.0f) return 0.0f;
    return std::max(0.0f, 1.0f - intoFadeOut / fadeOutSeconds);
}

void ShaderColorFader::OnBind(Material& target) { fullColor = target.GetColor(PropertyName()); }

void ShaderColorFader::Write(Material& target, float t) const {
    target.SetColor(PropertyName(), glm::vec4(glm::vec3(fullColor), fullColor.w * Strength(t)));
}

float ShaderFloatFader::ValueAt(float time) const {
    if (seconds <= 0.0f) return endValue;
    float progress = loop ? std::fmod(time, seconds) / seconds : std::min(time / seconds, 1.0f);
    return startValue + (endValue - startValue) * progress;
}

void ShaderFloatFader::Write(Material& target, float time) const { target.SetFloat(PropertyName(), ValueAt(time)); }

}  // namespace Engine
