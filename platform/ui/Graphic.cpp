/*
 * Registers a graphic with the event system while it is enabled, and derives its visibility from
 * its own alpha and the groups above.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace Engine {

float Graphic::EffectiveAlpha() const { return color.w * CanvasGroup::CombinedAlpha(GameObject()); }

// A group faded to 0 hides the graphic without disabling it.
bool Graphic::IsDrawn() const {
    return IsActiveAndEnabled() && GetComponent<RectTransform>() && EffectiveAlpha() > 0.0f;
}

void Graphic::OnEnable() { UiEventSystem::Current().Register(*this); }

void Graphic::OnDisable() { UiEventSystem::Current().Unregister(*this); }

}  // namespace Engine
