#pragma once

#include "platform/particles/ShaderFader.h"

namespace Engine {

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
