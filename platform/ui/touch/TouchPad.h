#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/input/Touch.h"
#include "platform/ui/touch/TouchControl.h"

namespace Engine {

// A surface that turns finger movement into two named axes: the movement of the sample in pixels times the
// sensitivity, zero in a sample without movement. TouchStart and TouchEnd are raised when a finger begins on
// the pad (or is taken over) and when it lifts. With swipe-in on, a finger that began elsewhere (even one
// holding a button) is taken over when it slides onto the pad.
class TouchPad final : public TouchControl {
public:
    const std::string& HorizontalAxisName() const { return horizontalAxis; }
    const std::string& VerticalAxisName() const { return verticalAxis; }
    void SetAxisNames(std::string horizontal, std::string vertical);
    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float value) { sensitivity = value; }

    bool SwipeIn() const { return swipeIn; }
    void SetSwipeIn(bool value) { swipeIn = value; }

    glm::vec2 Value() const { return value; }
    bool Touched() const { return finger >= 0; }

    Event<const Touch&> TouchStart;
    Event<const Touch&> TouchEnd;

protected:
    void BeginFrame() override { value = glm::vec2(0.0f); }
    void Capture(const Touch& touch) override;
    void Track(const Touch& touch) override;
    void Release(const Touch& touch) override;
    bool TakesSlidingFingers() const override { return swipeIn && finger < 0; }

private:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float sensitivity = 0.1f;
    bool swipeIn = false;
    int finger = -1;
    glm::vec2 value{0.0f};
};

}  // namespace Engine
