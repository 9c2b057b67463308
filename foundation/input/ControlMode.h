#pragma once

#include <cstdint>

namespace App {

// Where buttons and axes come from. Stored in the game settings asset as a number; there is no 0.
// simple and touch behave alike: input only asks whether the mode is keyboard.
enum class ControlMode : std::int32_t {
    simple = 1,
    touch = 2,
    keyboard = 3,
};

}  // namespace App
