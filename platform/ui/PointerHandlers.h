#pragma once

#include "platform/ui/PointerEventData.h"

namespace Engine {

// Interfaces a component on a widget object implements to receive pointer events. An event goes to the
// nearest object, from the widget hit upward, that has a component implementing the interface; every
// active, enabled component of that object implementing it receives the event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Raised on release when the pointer is still over the object that took the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Begin on the first movement of a held pointer, then once per frame with movement, end on release.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) {}
};

}  // namespace Engine
