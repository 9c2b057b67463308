/*
 * Checks an obstacle's measures as they are set and reduces its shape to a world-space centre,
 * half sizes and heading. Enabling and disabling enter it in the current world's NavigationWorld
 * and take it out again. That module reads the shape anew on each obstacle update, so the setters
 * notify nobody.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace Engine {

namespace {
float RequirePositive(float value, const char* what) {
    // The negated comparison also catches NaN; infinity passes it and needs its own test.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(std::string("NavMeshObstacle: the ") + what + " must be positive, got " +
                                    std::to_string(value));
    return value;
}
}  // namespace

void NavMeshObstacle::SetSize(const glm::vec3& value) {
    RequirePositive(value.x, "size");
    RequirePositive(value.y, "size");
    RequirePositive(value.z, "size");
    size = value;
}

void NavMeshObstacle::SetRadius(float value) { radius = RequirePositive(value, "radius"); }
void NavMeshObstacle::SetHeight(float value) { height = RequirePositive(value, "height"); }

void NavMeshObstacle::SetCarvingMoveThreshold(float value) {
    if (!(value >= 0.0f)) throw std::invalid_argument("NavMeshObstacle: the move threshold must not be negative");
    carvingMoveThreshold = value;
}

NavMeshObstacle::WorldShape NavMeshObstacle::ShapeInWorld() const {
    const Engine::Transform& t = Transform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    glm::vec3 forward = t.Forward();
    WorldShape s;
    s.center = t.TransformPoint(center);
    // Pitch and roll are dropped. A forward of (1, 0, 0) gives atan2(1, 0), a quarter turn.
    s.yaw = std::atan2(forward.x, forward.z);
    if (shape == NavMeshObstacleShape::Box) {
        s.halfExtents = size * scale * 0.5f;
    } else {
        // The larger horizontal scale keeps the cylinder round: radius 0.5 under scale (2, 1, 3)
        // becomes 1.5.
        float r = radius * std::max(scale.x, scale.z);
        s.halfExtents = glm::vec3(r, height * scale.y * 0.5f, r);
    }
    return s;
}

void NavMeshObstacle::OnEnable() { World::Current().Module<NavigationWorld>().Register(*this); }
void NavMeshObstacle::OnDisable() { World::Current().Module<NavigationWorld>().Unregister(*this); }

}  // namespace Engine
