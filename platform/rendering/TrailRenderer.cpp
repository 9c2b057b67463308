/*
 * Records an object's path as timed points and reports a box around them. Enabling runs one update
 * at once, and later updates drop expired points before adding at the back, so the front stays the
 * oldest.
 */
#include "platform/rendering/TrailRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/text/Format.h"

namespace Engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    LateUpdate();
}

void TrailRenderer::LateUpdate() {
    double now = Time::GameTime();
    // Comes before the emitting test, so a trail that stopped emitting still runs out.
    std::erase_if(points, [&](const Point& p) { return now - p.bornAt > time; });
    if (!emitting) return;
    glm::vec3 here = Transform().Position();
    if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance)
        points.push_back({here, now});
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount())
        throw std::out_of_range(Format("trail on '{0}' has no point {1} (it has {2})", GameObject().Name(), index,
                                       PositionCount()));
    return points[static_cast<std::size_t>(index)].position;
}

Bounds TrailRenderer::Bounds() const {
    Engine::Bounds box{Transform().Position(), glm::vec3(0.0f)};
    for (const auto& p : points) box.Encapsulate(p.position);
    // Widths of 1 and 3 add 1.5 on each axis, half the wider end.
    box.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    return box;
}

}  // namespace Engine
