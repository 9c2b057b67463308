/*
 * Puts pointer and code clicks through one interactable check before any receiver runs.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::Click() {
    if (!IsInteractable()) return;
    clickCalls.Invoke();
    OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
