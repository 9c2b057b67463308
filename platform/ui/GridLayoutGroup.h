#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, row by row from the top-left. The column count is fixed when set above 0,
// otherwise as many columns as fit into the padded width (at least one).
class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 value) { cellSize = value; }
    glm::vec2 Spacing() const { return spacing; }
    void SetSpacing(glm::vec2 value) { spacing = value; }
    int FixedColumnCount() const { return fixedColumnCount; }
    // Throws std::invalid_argument for a negative count.
    void SetFixedColumnCount(int value);

    int ColumnCount() const;
    void Arrange() override;

private:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    int fixedColumnCount = 0;
};

}  // namespace Engine
