#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace App {

// An on-screen control that reads as a short tap: Pressed holds only for the first moments of each press
// (game time), RealPressed for as long as the pointer stays down.
class EasyButton : public Engine::Behaviour, public Engine::PointerDownHandler, public Engine::PointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    bool Pressed() const { return pressed && pressedTimer.InProgress(); }
    bool RealPressed() const { return pressed; }

    float MaxPressedDuration() const { return maxPressedDuration; }
    void SetMaxPressedDuration(float seconds) { maxPressedDuration = seconds; }

private:
    float maxPressedDuration = 0.2f;
    bool pressed = false;
    DurationTimer pressedTimer;
};

}  // namespace App
