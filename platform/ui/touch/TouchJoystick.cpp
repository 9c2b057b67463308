#include "platform/ui/touch/TouchJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine {

void TouchJoystick::SetAxisNames(std::string horizontal, std::string vertical) {
    horizontalAxis = std::move(horizontal);
    verticalAxis = std::move(vertical);
}

void TouchJoystick::Capture(const Touch& touch) {
    if (finger >= 0) return;
    finger = touch.fingerId;
    Track(touch);
}

void TouchJoystick::Track(const Touch& touch) {
    if (touch.fingerId != finger) return;
    auto area = Area();
    if (!area) return;
    float radius = std::min(area->width, area->height) * 0.5f;
    if (radius <= 0.0f) return;
    glm::vec2 offset = (touch.position - area->Center()) / radius;
    float length = glm::length(offset);
    value = length > 1.0f ? offset / length : offset;
}

void TouchJoystick::Release(const Touch& touch) {
    if (touch.fingerId != finger) return;
    finger = -1;
    value = glm::vec2(0.0f);
}

}  // namespace Engine
