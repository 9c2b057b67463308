/*
 * Collects sibling indices from the object up, then reverses them so that a comparison starts at
 * the root.
 */
#include "platform/ui/HierarchyOrder.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace Engine {

std::vector<int> HierarchyPath(const Transform& transform) {
    std::vector<int> path;
    for (const Transform* t = &transform; t; t = t->Parent()) path.push_back(t->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace Engine
