/*
 * Gives layout groups their child list and a placement that works for any pivot.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> result;
    for (Engine::Transform* child : Transform().Children())
        if (child->GameObject().ActiveSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) result.push_back(rect);
    return result;
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, float x, float y) {
    // Read before the anchors change, since the size can depend on them.
    glm::vec2 size(child.Width(), child.Height());
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta(size);
    glm::vec2 pivot = child.Pivot();
    // With size 100 by 40, a centred pivot and (10, 20), the pivot lands at (60, -40).
    child.SetAnchoredPosition({x + pivot.x * size.x, -y - size.y + pivot.y * size.y});
}

}  // namespace Engine
