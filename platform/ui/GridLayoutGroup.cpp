/*
 * Turns each child's position in the sibling order into a column and row, sizes it to the cell and
 * leaves the anchoring to PlaceTopLeft.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/RectTransform.h"

namespace Engine {

void GridLayoutGroup::SetFixedColumnCount(int value) {
    if (value < 0) throw std::invalid_argument("A grid cannot have a negative column count");
    fixedColumnCount = value;
}

int GridLayoutGroup::ColumnCount() const {
    if (fixedColumnCount > 0) return fixedColumnCount;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return 1;
    float width = rect->Width() - Padding().left - Padding().right;
    float step = cellSize.x + spacing.x;
    // Guards the division below against a zero or negative step.
    if (step <= 0.0f) return 1;
    // The last column needs no spacing after it, hence the added spacing: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::Arrange() {
    int columns = ColumnCount();
    int index = 0;
    for (RectTransform* child : LaidOutChildren()) {
        int column = index % columns;
        int row = index / columns;
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        // Must precede PlaceTopLeft, which reads the child's size back to work out its position.
        child->SetSizeDelta(cellSize);
        PlaceTopLeft(*child, Padding().left + column * (cellSize.x + spacing.x),
                     Padding().top + row * (cellSize.y + spacing.y));
        ++index;
    }
}

}  // namespace Engine
