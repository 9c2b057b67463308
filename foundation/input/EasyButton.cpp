/*
 * A new press restarts the short tap window; release ends both the press and its timer.
 */
#include "foundation/input/EasyButton.h"

namespace App {

void EasyButton::OnPointerDown(const Engine::PointerEventData&) {
    pressed = true;
    pressedTimer.Run(maxPressedDuration);
}

void EasyButton::OnPointerUp(const Engine::PointerEventData&) {
    pressed = false;
    pressedTimer.Stop();
}

}  // namespace App
