#pragma once

#include "platform/core/Event.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/kit/KitWidget.h"

namespace Engine {

// A bar filled from 0 to 1. Changing the value runs the bound calls, then OnChange, with the new value.
class KitProgressBar : public KitWidget {
public:
    float Value() const { return value; }
    // Clamped into 0..1; nothing is raised when the clamped value is unchanged.
    void SetValue(float newValue);

    Event<float> OnChange;
    BoundCallList& ChangeCalls() { return changeCalls; }

private:
    float value = 0.0f;
    BoundCallList changeCalls;
};

}  // namespace Engine
