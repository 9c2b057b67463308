#pragma once

#include <vector>

namespace Engine {

class Transform;

// Sibling indices from the root down. Comparing two paths orders objects as the hierarchy is drawn: a child
// after its parent, a later sibling after an earlier one, so the greater path is on top.
std::vector<int> HierarchyPath(const Transform& transform);

}  // namespace Engine
