#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/touch/TouchControl.h"

namespace Engine {

// A virtual stick centred in its area: the finger's offset from the centre over half the area's smaller side,
// kept within the unit circle, read as two named axes from -1 to 1. Zero when no finger is on it.
class TouchJoystick final : public TouchControl {
public:
    const std::string& HorizontalAxisName() const { return horizontalAxis; }
    const std::string& VerticalAxisName() const { return verticalAxis; }
    void SetAxisNames(std::string horizontal, std::string vertical);

    glm::vec2 Value() const { return value; }
    bool Touched() const { return finger >= 0; }

protected:
    void Capture(const Touch& touch) override;
    void Track(const Touch& touch) override;
    void Release(const Touch& touch) override;

private:
    std::string horizontalAxis = "HorizontalJoystick";
    std::string verticalAxis = "VerticalJoystick";
    int finger = -1;
    glm::vec2 value{0.0f};
};

}  // namespace Engine
