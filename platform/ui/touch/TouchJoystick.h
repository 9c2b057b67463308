#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/touch/TouchControl.h"

namespace Engine {

// A virtual stick centred in its area: the finger's offset from the centre over half the area's smaller side,
// kept within the unit circle, read as two named axes from -1 to 1. Zero when no finger is on it.
//
// On a desktop the game reads its movement from this stick whatever drives it, so the stick can stand in for
// two input-manager axes (the keys): while no finger is on it, it reads those axes, kept within the unit
// circle like a finger, so that a diagonal is no faster than a straight line.
class TouchJoystick final : public TouchControl {
public:
    const std::string& HorizontalAxisName() const { return horizontalAxis; }
    const std::string& VerticalAxisName() const { return verticalAxis; }
    void SetAxisNames(std::string horizontal, std::string vertical);

    // Empty names (the default) switch the stand-in off.
    void SetKeyboardAxes(std::string horizontalInputAxis, std::string verticalInputAxis);
    bool FollowsKeyboard() const { return !keyboardHorizontal.empty() || !keyboardVertical.empty(); }

    glm::vec2 Value() const { return value; }
    bool Touched() const { return finger >= 0; }

protected:
    void BeginFrame() override;
    void Capture(const Touch& touch) override;
    void Track(const Touch& touch) override;
    void Release(const Touch& touch) override;

private:
    std::string horizontalAxis = "HorizontalJoystick";
    std::string verticalAxis = "VerticalJoystick";
    std::string keyboardHorizontal;
    std::string keyboardVertical;
    int finger = -1;
    glm::vec2 value{0.0f};
};

}  // namespace Engine
