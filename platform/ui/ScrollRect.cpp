/*
 * Scrolls a content rectangle behind a viewport, which is the RectTransform on the same object.
 * Drags and normalized positions both end in MoveContent, which limits the shift and raises
 * OnValueChanged if the normalized position differs afterwards. Without a viewport or content,
 * reads give zero and moves do nothing.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace Engine {

namespace {

// Position of the content along one axis as 0..1 of its hidden span; 0 when it fits.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    // With 300 of content over a view of 100, 200 is hidden; a view at 0 and content at -50 give
    // 50 / 200 = 0.25.
    return hidden > 0.0f ? (viewMin - contentMin) / hidden : 0.0f;
}

}  // namespace

glm::vec2 ScrollRect::NormalizedPosition() const {
    auto* view = GetComponent<RectTransform>();
    if (!view || !content) return glm::vec2(0.0f);
    Rect v = view->ScreenRect();
    Rect c = content->ScreenRect();
    return {Normalized(v.x, v.width, c.x, c.width), Normalized(v.y, v.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    auto* view = GetComponent<RectTransform>();
    if (!view || !content) return;
    Rect v = view->ScreenRect();
    Rect c = content->ScreenRect();
    glm::vec2 target = glm::clamp(value, glm::vec2(0.0f), glm::vec2(1.0f));
    glm::vec2 hidden = glm::max(c.Size() - v.Size(), glm::vec2(0.0f));
    // A higher target pushes the content further left or down: with 200 hidden, 1 puts its minimum
    // 200 below the view's.
    glm::vec2 wantedMin = v.Min() - target * hidden;
    MoveContent(wantedMin - c.Min());
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    glm::vec2 delta = data.delta;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    MoveContent(delta);
}

void ScrollRect::MoveContent(glm::vec2 screenDelta) {
    auto* view = GetComponent<RectTransform>();
    if (!view || !content) return;
    glm::vec2 before = NormalizedPosition();
    Rect v = view->ScreenRect();
    Rect c = content->ScreenRect();
    glm::vec2 min = c.Min() + screenDelta;
    // Keep the content over the viewport along each axis where it is larger; a smaller content stays put.
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = c.Size()[axis] - v.Size()[axis];
        if (hidden <= 0.0f)
            min[axis] = c.Min()[axis];
        else
            min[axis] = std::clamp(min[axis], v.Min()[axis] - hidden, v.Min()[axis]);
    }
    // The shift in screen pixels can be added directly, because ScreenRect adds the anchored
    // position unscaled.
    content->SetAnchoredPosition(content->AnchoredPosition() + (min - c.Min()));
    glm::vec2 after = NormalizedPosition();
    if (after != before) OnValueChanged.Raise(after);
}

}  // namespace Engine
