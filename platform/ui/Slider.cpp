/*
 * Keeps a value within a range, optionally as whole numbers. A pointer position becomes a fraction
 * of the widget's width, then a value, and goes through SetValue, which notifies listeners only if
 * the constrained result differs from the current value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/Format.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Slider::SetRange(float min, float max) {
    if (min > max) throw std::invalid_argument(Format("Slider range {0}..{1} is empty", min, max));
    minValue = min;
    maxValue = max;
    // Reapplying the value notifies listeners if the new range moves it: 8 becomes 5 when 0..10
    // shrinks to 0..5.
    SetValue(value);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    SetValue(value);
}

float Slider::Constrain(float v) const {
    v = std::clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float constrained = Constrain(v);
    if (constrained == value) return;
    // Stored before the calls, so listeners that read the slider see the new value.
    value = constrained;
    valueChangedCalls.Invoke(value);
    OnValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) { value = Constrain(v); }

float Slider::NormalizedValue() const { return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue); }

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * v); }

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Rect area = rect->ScreenRect();
    if (area.width <= 0.0f) return;
    // On an area starting at 100 and 200 wide, a pointer at 150 gives 0.25; beyond the edges the
    // fraction stays at 0 or 1.
    SetNormalizedValue(std::clamp((data.position.x - area.x) / area.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

}  // namespace Engine
