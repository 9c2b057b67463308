#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine {

// A widget the player can operate and select. Pressing it selects it; pressing where no selectable widget
// is clears the selection. It reacts only while interactable, active and enabled and not locked by a canvas
// group above it.
class Selectable : public Behaviour, public PointerDownHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;

    // Selected state set from code; UiEventSystem::ClearSelection clears it.
    void Select();
    bool IsSelected() const;

    void OnPointerDown(const PointerEventData& data) override;

private:
    bool interactable = true;
};

}  // namespace Engine
