/*
 * Places the knob each frame at the negated lever value times travel, so a lever at -0.5 with a
 * travel of 100 puts it at y = 50.
 */
#include "gui/flight/AccelerationLeverView.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/flight/AccelerationJoystick.h"
#include "platform/ui/RectTransform.h"

namespace App::Player {

void AccelerationLeverView::OnCreate() { accelerationJoystick = ServiceLocator::Get<AccelerationJoystick>(); }

void AccelerationLeverView::Update() {
    if (!knob || !accelerationJoystick) return;
    knob->SetAnchoredPosition({0.0f, -accelerationJoystick->GetVerticalAxis() * travel});
}

}  // namespace App::Player
