/*
 * Decides whether a widget may react, and passes selection on to UiEventSystem, which holds the
 * one selected object, so selecting a widget replaces the previous one.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GameObject());
}

void Selectable::Select() { UiEventSystem::Current().SetSelected(&GameObject()); }

bool Selectable::IsSelected() const { return UiEventSystem::Current().Selected() == &GameObject(); }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) Select();
}

}  // namespace Engine
