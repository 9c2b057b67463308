#pragma once

#include "platform/core/Event.h"
#include "platform/ui/BoundCallList.h"
#include "platform/ui/Selectable.h"

namespace Engine {

// A clickable widget. A click runs the calls bound in the scene first, then the handlers added at run time
// (OnClick.Add / Remove / Clear); handlers removed during a click are not called afterwards.
class Button final : public Selectable, public PointerClickHandler {
public:
    Event<> OnClick;
    BoundCallList& ClickCalls() { return clickCalls; }

    // A click from code: the same as a click of the pointer, refused while not interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;

private:
    BoundCallList clickCalls;
};

}  // namespace Engine
