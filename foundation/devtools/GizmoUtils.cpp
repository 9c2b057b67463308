/*
 * Draws a box given in local bounds by setting the gizmo matrix to the transform's placement, so
 * the bounds need no conversion.
 */
#include "foundation/devtools/GizmoUtils.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/debug/Gizmos.h"

namespace App {

void GizmoUtils::DrawBounds(const Engine::Transform& transform, const Engine::Bounds& bounds, const glm::vec4& color) {
    Engine::Gizmos& gizmos = Engine::Gizmos::Current();
    const glm::vec4 previous = gizmos.Color();
    gizmos.SetColor(color);
    // Applied right to left: scale, rotate, move. Without rotation, a centre at x = 1 with scale 2
    // and position x = 10 lands at 12.
    gizmos.SetMatrix(glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation()) *
                     glm::scale(glm::mat4(1.0f), transform.LossyScale()));
    gizmos.DrawCube(bounds.center, bounds.Size());
    gizmos.SetColor(previous);
}

}  // namespace App
