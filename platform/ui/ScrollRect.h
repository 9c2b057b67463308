#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// A scroll view: its own rectangle is the viewport, the content (a RectTransform, usually a child) is moved
// by dragging along the enabled axes and always kept covering the viewport where it is larger.
// The normalized position runs from 0 (left, bottom) to 1 (right, top); an axis whose content fits reads 0.
class ScrollRect final : public Behaviour, public DragHandler {
public:
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);

    Event<glm::vec2> OnValueChanged;

    void OnDrag(const PointerEventData& data) override;

private:
    void MoveContent(glm::vec2 screenDelta);

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
};

}  // namespace Engine
