#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Engine {

// Reads of the current world's sampled input (see InputSystem for when a sample is taken).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Named buttons and axes of the input-manager table; unknown names throw std::invalid_argument.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    // Without smoothing: -1, 0 or 1 for key axes, the scaled delta for mouse axes.
    static float GetAxisRaw(std::string_view name);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left.
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();

    static int TouchCount();
    // Throws std::out_of_range for an index outside 0..TouchCount()-1.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
};

}  // namespace Engine
