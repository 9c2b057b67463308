#pragma once

#include <string_view>

namespace App {

// One control of the game, named for both sources: the on-screen control of the touch kit and the input
// manager's button. An empty name means the control does not exist for that source and never reads pressed.
// The names are literals, so the buttons are constants and ready before any other static code runs.
class InputButton final {
public:
    constexpr InputButton(std::string_view buttonName, std::string_view inputName)
        : buttonName(buttonName), inputName(inputName) {}

    // Went down in this frame.
    bool IsDown() const;
    // Held.
    bool IsPressed() const;

    std::string_view ButtonName() const { return buttonName; }
    std::string_view InputName() const { return inputName; }

private:
    bool Read(bool downThisFrame) const;

    std::string_view buttonName;
    std::string_view inputName;
};

}  // namespace App
