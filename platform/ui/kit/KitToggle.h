#pragma once

#include "platform/core/Event.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/kit/KitWidget.h"

namespace Engine {

// An on/off widget of the kit; a click flips it. Toggles of one non-zero group are exclusive: switching one
// on switches the others of its group off, and a click on one that is on leaves it on.
class KitToggle final : public KitWidget {
public:
    KitToggle() { SetReceivesInput(true); }

    bool Value() const { return value; }
    // Runs the bound calls (1 or 0), then OnChange, when the state changes.
    void SetValue(bool newValue);
    int Group() const { return group; }
    void SetGroup(int value) { group = value; }

    Event<bool> OnChange;
    BoundCallList& ChangeCalls() { return changeCalls; }

protected:
    void OnKitClick(const PointerEventData& data, const Rect& screenRect) override;

private:
    bool value = false;
    int group = 0;
    BoundCallList changeCalls;
};

}  // namespace Engine
