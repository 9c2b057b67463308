/*
 * Stores the clamped value before notifying, so a listener that reads Value sees the new one.
 */
#include "platform/ui/kit/KitProgressBar.h"

#include <algorithm>

namespace Engine {

void KitProgressBar::SetValue(float newValue) {
    float clamped = std::clamp(newValue, 0.0f, 1.0f);
    if (clamped == value) return;
    value = clamped;
    changeCalls.Invoke(value);
    OnChange.Raise(value);
}

}  // namespace Engine
