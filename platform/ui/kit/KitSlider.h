#pragma once

#include "platform/ui/kit/KitProgressBar.h"

namespace Engine {

// A progress bar the player can set: pressing or dragging puts the value where the pointer is, from the
// widget's left edge (0) to its right edge (1).
class KitSlider final : public KitProgressBar {
public:
    KitSlider() { SetReceivesInput(true); }

protected:
    void OnKitPress(const PointerEventData& data, const Rect& screenRect) override;
    void OnKitDrag(const PointerEventData& data, const Rect& screenRect) override;
};

}  // namespace Engine
