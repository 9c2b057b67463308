/*
 * Converts between the kit's world plane and screen pixels, with the camera's position at the
 * screen's centre. Both directions use PixelsPerUnit, which follows the current screen height, so
 * results should not be kept across a resize.
 */
#include "platform/ui/kit/UICamera.h"

#include <stdexcept>

#include "platform/input/Screen.h"
#include "platform/text/Format.h"
#include "platform/ui/kit/KitInputSystem.h"
#include "platform/ui/kit/KitWidget.h"

namespace Engine {

void UICamera::SetOrthographicSize(float value) {
    // PixelsPerUnit divides by this size, so zero must never be stored.
    if (value <= 0.0f) throw std::invalid_argument(Format("Orthographic size {0} is not positive", value));
    orthographicSize = value;
}

// The height shows twice the orthographic size: 1080 pixels at size 5 give 108 pixels per unit, on
// both axes.
float UICamera::PixelsPerUnit() const { return static_cast<float>(Screen::Height()) * 0.5f / orthographicSize; }

glm::vec2 UICamera::WorldToScreen(glm::vec3 world) const {
    glm::vec3 eye = Transform().Position();
    glm::vec2 centre(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
    return centre + glm::vec2(world.x - eye.x, world.y - eye.y) * PixelsPerUnit();
}

glm::vec3 UICamera::ScreenToWorld(glm::vec2 screen) const {
    glm::vec3 eye = Transform().Position();
    glm::vec2 centre(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
    glm::vec2 offset = (screen - centre) / PixelsPerUnit();
    return {eye.x + offset.x, eye.y + offset.y, eye.z};
}

Rect UICamera::ScreenRectOf(const KitWidget& widget) const {
    Rect r = widget.WorldRect();
    // Mapping one corner is enough: without rotation the size only needs the scale.
    glm::vec2 min = WorldToScreen({r.x, r.y, 0.0f});
    float ppu = PixelsPerUnit();
    return Rect{min.x, min.y, r.width * ppu, r.height * ppu};
}

void UICamera::OnEnable() { KitInputSystem::Current().Register(*this); }

void UICamera::OnDisable() { KitInputSystem::Current().Unregister(*this); }

}  // namespace Engine
