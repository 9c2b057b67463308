/*
 * Copies the current colour and matrix into each command as a shape is drawn, so changing either
 * later leaves earlier commands as they were; commands stay in call order.
 */
#include "platform/debug/Gizmos.h"

#include "platform/core/World.h"

namespace Engine {

Gizmos::Gizmos(World&) {}

Gizmos& Gizmos::Current() { return World::Current().Module<Gizmos>(); }

void Gizmos::DrawCube(const glm::vec3& center, const glm::vec3& size) {
    Record(GizmoCommand::Kind::SolidCube, center, size);
}

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) { Record(GizmoCommand::Kind::Line, from, to); }

void Gizmos::Record(GizmoCommand::Kind kind, const glm::vec3& first, const glm::vec3& second) {
    commands.push_back({kind, color, matrix, first, second});
}

}  // namespace Engine
