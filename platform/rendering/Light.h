#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light source; the back end lights the scene with the enabled ones. Of the lights that cast shadows, the back
// end draws those of the sun (the first enabled directional light that casts them) only.
class Light final : public Behaviour {
public:
    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    glm::vec4 Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    float Range() const { return range; }
    void SetRange(float value) { range = value; }
    float SpotAngle() const { return spotAngle; }
    void SetSpotAngle(float degrees) { spotAngle = degrees; }
    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }
    float ShadowStrength() const { return shadowStrength; }
    void SetShadowStrength(float value) { shadowStrength = value; }

private:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
};

}  // namespace Engine
