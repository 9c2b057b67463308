/*
 * Keeps the line's points and turns them into world positions, from which the bounds are built.
 */
#include "platform/rendering/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw std::invalid_argument(Format("a line cannot have {0} points", count));
    positions.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

// Checks before the conversion to size_t, where a negative index would turn into a huge one.
std::size_t LineRenderer::CheckedIndex(int index) const {
    if (index < 0 || index >= PositionCount())
        throw std::out_of_range(Format("line on '{0}' has no point {1} (it has {2})", GameObject().Name(), index,
                                       PositionCount()));
    return static_cast<std::size_t>(index);
}

glm::vec3 LineRenderer::GetPosition(int index) const { return positions[CheckedIndex(index)]; }

void LineRenderer::SetPosition(int index, const glm::vec3& position) { positions[CheckedIndex(index)] = position; }

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    // Points already in world space ignore the object's transform.
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const auto& p : positions) world.push_back(Transform().TransformPoint(p));
    return world;
}

Bounds LineRenderer::Bounds() const {
    auto world = WorldPositions();
    // Without points the box is empty at the object's position; world.front() below needs at least
    // one.
    if (world.empty()) return {Transform().Position(), glm::vec3(0.0f)};
    Engine::Bounds box{world.front(), glm::vec3(0.0f)};
    for (const auto& p : world) box.Encapsulate(p);
    // Pads by half the wider end: widths 0.2 and 0.6 add 0.3 on each axis.
    box.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    return box;
}

}  // namespace Engine
