/*
 * Follows one finger at a time, with -1 for none. BeginFrame clears both edge flags, so each lasts
 * for one sample.
 */
#include "platform/ui/touch/TouchButton.h"

namespace Engine {

void TouchButton::SetSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed) {
    normalSprite = std::move(normal);
    pressedSprite = std::move(pressed);
}

void TouchButton::BeginFrame() {
    down = false;
    up = false;
}

void TouchButton::Capture(const Touch& touch) {
    if (Held()) return;  // a second finger on a held button adds nothing
    finger = touch.fingerId;
    down = true;
}

void TouchButton::Release(const Touch& touch) {
    if (touch.fingerId != finger) return;
    // Held turns false at once, while up stays readable until the next BeginFrame.
    finger = -1;
    up = true;
}

}  // namespace Engine
