#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Engine {

// An on/off widget; a click flips it. The mark graphic, when set, is enabled exactly while the toggle is on.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    // Raises OnValueChanged and the bound calls (with 1 or 0) when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* Mark() const { return mark.Get(); }
    void SetMark(Graphic* value);

    Event<bool> OnValueChanged;
    BoundCallList& ValueChangedCalls() { return valueChangedCalls; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowMark();

    bool isOn = false;
    Ref<Graphic> mark;
    BoundCallList valueChangedCalls;
};

}  // namespace Engine
