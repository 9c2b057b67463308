/*
 * Follows one finger at a time: Capture claims it, Track turns its movement into the pad's value,
 * and Release frees the pad again.
 */
#include "platform/ui/touch/TouchPad.h"

namespace Engine {

void TouchPad::SetAxisNames(std::string horizontal, std::string vertical) {
    horizontalAxis = std::move(horizontal);
    verticalAxis = std::move(vertical);
}

void TouchPad::Capture(const Touch& touch) {
    // A second finger is ignored until the held one lifts.
    if (finger >= 0) return;
    finger = touch.fingerId;
    TouchStart.Raise(touch);
}

void TouchPad::Track(const Touch& touch) {
    if (touch.fingerId == finger) value = touch.deltaPosition * sensitivity;
}

void TouchPad::Release(const Touch& touch) {
    if (touch.fingerId != finger) return;
    finger = -1;
    value = glm::vec2(0.0f);
    TouchEnd.Raise(touch);
}

}  // namespace Engine
