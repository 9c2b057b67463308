#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace Engine {

class KitWidget;

// The kit's camera, on the scene object tagged "UICamera": an orthographic view of the kit's plane that turns
// pointers into presses, drags, releases and clicks on the kit's widgets (and the "OnClick" message on the
// clicked object). While no UI camera is active and enabled, no kit widget gets any input; the engine's other
// widgets are not affected.
class UICamera final : public Behaviour {
public:
    // Half the view's height in world units.
    float OrthographicSize() const { return orthographicSize; }
    // Sizes must be positive (std::invalid_argument).
    void SetOrthographicSize(float value);

    // The view looks along +Z from the camera's position; its rotation is not used.
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    // The point of the camera's own z plane under a screen point: cast a ray from it along +Z against the
    // UI layer to find the widgets that carry colliders.
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    Rect ScreenRectOf(const KitWidget& widget) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float PixelsPerUnit() const;

    float orthographicSize = 1.0f;
};

}  // namespace Engine
