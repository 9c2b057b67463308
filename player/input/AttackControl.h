#pragma once

#include <cstdint>
#include <string>

#include "platform/input/KeyCode.h"

namespace App {

enum class ControlType : std::int32_t {
    Keys = 0,
    Mouse = 1,
};

enum class MouseButtonType : std::int32_t {
    Left = 0,
    Right = 1,
    Middle = 2,
};

// A desktop binding of one action, on a key or on a mouse button.
class AttackControl {
public:
    ControlType controlType = ControlType::Keys;
    Engine::KeyCode keyCode = Engine::KeyCode::None;
    MouseButtonType mouseButtonType = MouseButtonType::Left;
    // The on-screen control the binding stands for, so that callers asking by that name find it.
    std::string alternativeButtonName;

    // The key when bound to keys, the mouse button otherwise.
    bool Held() const;
    bool Down() const;
};

}  // namespace App
