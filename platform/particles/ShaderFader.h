#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

class Material;

// A part of the particle-effects kit that animates one property of a material over game time from the
// moment it is reset. Bind points it at a material (an effect's own copy); from then on every Update writes
// the property for the time since the last reset.
class ShaderFader : public Behaviour {
public:
    const std::string& PropertyName() const { return propertyName; }
    void SetPropertyName(std::string value) { propertyName = std::move(value); }
    const std::shared_ptr<Material>& BoundMaterial() const { return material; }
    float Elapsed() const { return elapsed; }

    // Back to the start: time 0, and the start value written when bound.
    void ResetFade();
    void Bind(std::shared_ptr<Material> target);

    void Update() override;

protected:
    explicit ShaderFader(std::string propertyName) : propertyName(std::move(propertyName)) {}
    // Called when a material is bound, before the first write.
    virtual void OnBind(Material& target) {}
    virtual void Write(Material& target, float seconds) const = 0;

private:
    void WriteNow();

    std::string propertyName;
    std::shared_ptr<Material> material;
    float elapsed = 0.0f;
};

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

// Moves a float property from StartValue to EndValue over Seconds, once or over and over.
class ShaderFloatFader final : public ShaderFader {
public:
    ShaderFloatFader() : ShaderFader("_Cutoff") {}

    float StartValue() const { return startValue; }
    void SetStartValue(float value) { startValue = value; }
    float EndValue() const { return endValue; }
    void SetEndValue(float value) { endValue = value; }
    float Seconds() const { return seconds; }
    void SetSeconds(float value) { seconds = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float ValueAt(float time) const;

protected:
    void Write(Material& target, float time) const override;

private:
    float startValue = 0.0f;
    float endValue = 1.0f;
    float seconds = 1.0f;
    bool loop = false;
};

}  // namespace Engine
