#pragma once

#include <string>

#include "platform/input/KeyCode.h"

namespace Engine {

enum class InputAxisType { KeyOrMouseButton, MouseMovement };
enum class MouseAxis { X, Y, ScrollWheel };

// One entry of the input-manager table. Several entries may share a name: a named button is held when any
// of its entries is, and a named axis answers with the entry of the largest magnitude.
struct InputAxisDefinition {
    std::string name;
    InputAxisType type = InputAxisType::KeyOrMouseButton;
    KeyCode negativeKey = KeyCode::None;
    KeyCode positiveKey = KeyCode::None;
    KeyCode altNegativeKey = KeyCode::None;
    KeyCode altPositiveKey = KeyCode::None;
    // Key axes: units per second toward zero when no key is held.
    float gravity = 3.0f;
    // Key axes: units per second toward the held direction. Mouse axes: factor on the raw delta.
    float sensitivity = 3.0f;
    // Key axes: pressing the opposite direction first jumps the value to zero.
    bool snap = false;
    bool invert = false;
    MouseAxis mouseAxis = MouseAxis::X;
};

}  // namespace Engine
