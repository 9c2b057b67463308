/*
 * Draws the shaft first and then both head strokes in one loop, mirrored by the sign of side.
 */
#include "foundation/devtools/ArrowGizmo.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/debug/Gizmos.h"

namespace App {

void ArrowGizmo::DrawGizmo() const {
    Engine::Gizmos& gizmos = Engine::Gizmos::Current();
    const glm::vec3 from = Transform().Position();
    const glm::vec3 tip = from + Transform().Forward();
    gizmos.DrawLine(from, tip);
    const glm::quat rotation = Transform().Rotation();
    for (float side : {1.0f, -1.0f}) {
        // The spread acts in local space before the object's rotation. Each stroke of 0.5 at 20
        // degrees ends about 0.47 behind the tip and 0.17 to the side.
        const glm::quat spread = glm::angleAxis(glm::radians(side * HeadAngleDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
        gizmos.DrawLine(tip, tip + rotation * (spread * glm::vec3(0.0f, 0.0f, -1.0f)) * HeadLength);
    }
}

}  // namespace App
