#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Engine {

// A drawn widget: colour, and whether the pointer can hit it. Hits use the screen rectangle of the
// RectTransform on the same object; a graphic without one is drawn nowhere and never hit.
class Graphic : public Behaviour {
public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Alpha() const { return color.w; }
    void SetAlpha(float value) { color.w = value; }
    // The colour's alpha times the canvas groups above.
    float EffectiveAlpha() const;

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Whether the back end draws it now.
    virtual bool IsDrawn() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace Engine
