/*
 * Flips a state on click; SetIsOnWithoutNotify is the shared step that stores the state and
 * updates the mark before listeners run.
 */
#include "platform/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    valueChangedCalls.Invoke(value ? 1 : 0);
    OnValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowMark();
}

void Toggle::SetMark(Graphic* value) {
    mark = value;
    // A newly set mark takes on the current state at once.
    ShowMark();
}

void Toggle::ShowMark() {
    if (mark) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace Engine
