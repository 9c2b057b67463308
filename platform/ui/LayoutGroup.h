#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Engine {

class RectTransform;

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children that have a RectTransform, in sibling order, from the top-left corner of this
// object's rectangle inward by the padding. Runs after every LateUpdate, and on demand with Arrange().
class LayoutGroup : public Behaviour {
public:
    const LayoutPadding& Padding() const { return padding; }
    void SetPadding(LayoutPadding value) { padding = value; }

    virtual void Arrange() = 0;
    void LateUpdate() override { Arrange(); }

protected:
    std::vector<RectTransform*> LaidOutChildren() const;
    // Puts the child's top-left corner at (x, y) below and right of the padded top-left corner.
    static void PlaceTopLeft(RectTransform& child, float x, float y);

private:
    LayoutPadding padding;
};

}  // namespace Engine
