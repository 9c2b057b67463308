#pragma once

#include <glm/glm.hpp>

#include "platform/particles/ShaderFader.h"

namespace Engine {

// Fades the alpha of a colour property: up from 0 over FadeInSeconds, held for FadeOutDelaySeconds (for
// ever when negative), then down to 0 over FadeOutSeconds. The full colour is the property's value when the
// material is bound.
class ShaderColorFader final : public ShaderFader {
public:
    ShaderColorFader() : ShaderFader("_TintColor") {}

    float FadeInSeconds() const { return fadeInSeconds; }
    void SetFadeInSeconds(float value) { fadeInSeconds = value; }
    float FadeOutDelaySeconds() const { return fadeOutDelaySeconds; }
    void SetFadeOutDelaySeconds(float value) { fadeOutDelaySeconds = value; }
    float FadeOutSeconds() const { return fadeOutSeconds; }
    void SetFadeOutSeconds(float value) { fadeOutSeconds = value; }
    // Share of the full alpha at a time since the reset.
    float Strength(float seconds) const;

protected:
    void OnBind(Material& target) override;
    void Write(Material& target, float seconds) const override;

private:
    float fadeInSeconds = 0.0f;
    float fadeOutDelaySeconds = -1.0f;
    float fadeOutSeconds = 1.0f;
    glm::vec4 fullColor{1.0f};
};

}  // namespace Engine
