#pragma once

#include "platform/core/Event.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/Selectable.h"

namespace Engine {

// A value between a minimum and a maximum, set from code or by pressing and dragging along the widget's
// rectangle from left (minimum) to right (maximum).
class Slider final : public Selectable, public DragHandler {
public:
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Throws std::invalid_argument when min is above max; the value is clamped into the new range.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    // Clamped (and rounded with whole numbers); raises OnValueChanged and the bound calls when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    Event<float> OnValueChanged;
    BoundCallList& ValueChangedCalls() { return valueChangedCalls; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Constrain(float v) const;
    void SetFromPointer(const PointerEventData& data);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    BoundCallList valueChangedCalls;
};

}  // namespace Engine
