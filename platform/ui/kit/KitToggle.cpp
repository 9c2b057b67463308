/*
 * Switches a toggle and, when it is grouped, its peers before its own listeners hear of it.
 */
#include "platform/ui/kit/KitToggle.h"

#include "platform/core/World.h"

namespace Engine {

void KitToggle::SetValue(bool newValue) {
    if (newValue == value) return;
    value = newValue;
    if (value && group != 0)
        for (KitToggle* other : FindObjectsOfType<KitToggle>())
            if (other != this && other->group == group) other->SetValue(false);
    changeCalls.Invoke(value ? 1 : 0);
    OnChange.Raise(value);
}

void KitToggle::OnKitClick(const PointerEventData&, const Rect&) { SetValue(group != 0 ? true : !value); }

}  // namespace Engine
