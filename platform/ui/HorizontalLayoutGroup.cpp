/*
 * Advances x by each child's width plus the spacing: after a child 50 wide, spacing 5 starts the
 * next at 55.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

void HorizontalLayoutGroup::Arrange() {
    float x = Padding().left;
    for (RectTransform* child : LaidOutChildren()) {
        float width = child->Width();
        PlaceTopLeft(*child, x, Padding().top);
        x += width + spacing;
    }
}

}  // namespace Engine
