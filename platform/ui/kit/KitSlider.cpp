/*
 * Maps the pointer's x linearly across the screen rectangle: x 150 on one starting at 100, 200
 * wide, gives 0.25.
 */
#include "platform/ui/kit/KitSlider.h"

namespace Engine {

void KitSlider::OnKitPress(const PointerEventData& data, const Rect& screenRect) {
    if (screenRect.width > 0.0f) SetValue((data.position.x - screenRect.x) / screenRect.width);
}

void KitSlider::OnKitDrag(const PointerEventData& data, const Rect& screenRect) { OnKitPress(data, screenRect); }

}  // namespace Engine
