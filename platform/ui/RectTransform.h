#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace Engine {

// Places a widget inside its parent's rectangle: anchors (fractions of the parent), a pivot (fraction of the
// own rectangle), a size delta added to the anchored span. The anchored position is the x and y of the
// object's local position and the Z rotation is its local rotation about Z, so the Transform and this
// component never disagree. A widget whose parent has no RectTransform lies in the screen's rectangle.
//
// Widgets that must also be hit by physics rays (world-space panels) carry a box collider on layer 5
// (LayerMask::UI) sized to Rect(); the physics facility provides the collider.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value) { anchorMin = value; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value; }
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value) { pivot = value; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    float ZRotation() const;
    void SetZRotation(float degrees);

    // The own rectangle relative to the pivot.
    Rect LocalRect() const;
    float Width() const { return LocalRect().width; }
    float Height() const { return LocalRect().height; }
    // Changes the size delta so that the size along that axis becomes the value, whatever the anchors.
    void SetWidth(float value);
    void SetHeight(float value);

    // In screen pixels, origin bottom-left; rotation and scale are not applied.
    Rect ScreenRect() const;

private:
    glm::vec2 ParentSize() const;
    Rect ParentScreenRect() const;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
