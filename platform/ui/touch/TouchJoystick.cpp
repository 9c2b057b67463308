/*
 * Turns one finger, or two input axes while no finger holds the stick, into a vector no longer
 * than 1. The finger has precedence: BeginFrame leaves the value alone while one is held.
 */
#include "platform/ui/touch/TouchJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace Engine {

namespace {
glm::vec2 WithinUnitCircle(glm::vec2 offset) {
    const float length = glm::length(offset);
    // (1, 1) becomes about (0.71, 0.71); shorter offsets, zero included, pass undivided.
    return length > 1.0f ? offset / length : offset;
}

float AxisOrZero(const std::string& name) { return name.empty() ? 0.0f : Input::GetAxis(name); }
}  // namespace

void TouchJoystick::SetAxisNames(std::string horizontal, std::string vertical) {
    horizontalAxis = std::move(horizontal);
    verticalAxis = std::move(vertical);
}

void TouchJoystick::SetKeyboardAxes(std::string horizontalInputAxis, std::string verticalInputAxis) {
    keyboardHorizontal = std::move(horizontalInputAxis);
    keyboardVertical = std::move(verticalInputAxis);
    // BeginFrame no longer updates the value once the keys are off, so their last reading would
    // stay.
    if (!FollowsKeyboard() && finger < 0) value = glm::vec2(0.0f);
}

void TouchJoystick::BeginFrame() {
    if (finger >= 0 || !FollowsKeyboard()) return;
    value = WithinUnitCircle({AxisOrZero(keyboardHorizontal), AxisOrZero(keyboardVertical)});
}

void TouchJoystick::Capture(const Touch& touch) {
    if (finger >= 0) return;
    finger = touch.fingerId;
    // Gives the stick a value in the very sample in which the finger lands.
    Track(touch);
}

void TouchJoystick::Track(const Touch& touch) {
    if (touch.fingerId != finger) return;
    auto area = Area();
    if (!area) return;
    float radius = std::min(area->width, area->height) * 0.5f;
    if (radius <= 0.0f) return;
    // An area of 200 by 100 has radius 50, so a finger 25 right of the centre gives x 0.5.
    value = WithinUnitCircle((touch.position - area->Center()) / radius);
}

void TouchJoystick::Release(const Touch& touch) {
    if (touch.fingerId != finger) return;
    finger = -1;
    value = glm::vec2(0.0f);
}

}  // namespace Engine
