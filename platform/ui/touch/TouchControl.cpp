/*
 * Gives a control its address and touch area, and ties its place in the touch system to being
 * enabled. The area is asked of the RectTransform on each call, not stored here.
 */
#include "platform/ui/touch/TouchControl.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchControlSystem.h"

namespace Engine {

const std::string& TouchControl::ControlName() const { return controlName.empty() ? Name() : controlName; }

std::optional<Rect> TouchControl::Area() const {
    if (auto* rect = GetComponent<RectTransform>()) return rect->ScreenRect();
    return std::nullopt;
}

bool TouchControl::Covers(glm::vec2 screenPoint) const {
    auto area = Area();
    return area && area->Contains(screenPoint);
}

void TouchControl::OnEnable() { TouchControlSystem::Current().Register(*this); }

// Unregister also releases the fingers the control still holds, so it does not stay pressed.
void TouchControl::OnDisable() { TouchControlSystem::Current().Unregister(*this); }

}  // namespace Engine
