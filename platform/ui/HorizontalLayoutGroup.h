#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Children side by side from the left, each at its own size, with the spacing between them.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }

    void Arrange() override;

private:
    float spacing = 0.0f;
};

}  // namespace Engine
