/*
 * Turns a box given in an object's own frame into the world-space area volume that a mesh build
 * takes, refusing bad sizes and areas as they are set.
 */
#include "platform/navigation/NavMeshModifierVolume.h"

#include <stdexcept>

namespace Engine {

void NavMeshModifierVolume::SetSize(const glm::vec3& value) {
    // Negated, so that a NaN on an axis is refused too.
    if (!(value.x > 0.0f && value.y > 0.0f && value.z > 0.0f))
        throw std::invalid_argument("NavMeshModifierVolume: the size must be positive on every axis");
    size = value;
}

void NavMeshModifierVolume::SetArea(int value) {
    NavMeshAreas::Require(value, "NavMeshModifierVolume::SetArea");
    area = value;
}

NavMeshAreaVolume NavMeshModifierVolume::VolumeInWorld() const {
    const Engine::Transform& t = Transform();
    // A mirrored object has a negative scale; its absolute value keeps the size positive.
    return {t.TransformPoint(center), size * glm::abs(t.LossyScale()), t.Rotation(), area};
}

}  // namespace Engine
