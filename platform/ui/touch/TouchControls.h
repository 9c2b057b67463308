#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include <memory>

#include "platform/rendering/Sprite.h"

namespace Engine {

class TouchControl;
class TouchPad;

// The touch kit's controls by name, in the current world. Reads of a name that no active control carries
// answer false or 0, because the game reads every button each frame and most are switched off at any time;
// changes addressed to a missing name are logged as errors.
class TouchControls {
public:
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Joystick and pad axes by axis name ("Horizontal", "Vertical", "HorizontalJoystick", "VerticalJoystick").
    static float GetAxis(std::string_view axisName);

    static bool Exists(std::string_view name);
    static TouchPad* FindPad(std::string_view name);
    static bool IsVisible(std::string_view name);
    static void Show(std::string_view name);
    static void Hide(std::string_view name);
    // The pad's swipe-in switch ("CameraPad").
    static void SetSwipeIn(std::string_view padName, bool value);

    static void SetButtonSprites(std::string_view name, std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed);
    static std::shared_ptr<Sprite> GetButtonNormalSprite(std::string_view name);
    static std::shared_ptr<Sprite> GetButtonPressedSprite(std::string_view name);
    static void SetButtonColor(std::string_view name, glm::vec4 normalColor);
    static glm::vec4 GetButtonColor(std::string_view name);
};

}  // namespace Engine
