#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/WorldModule.h"

namespace Engine {

class World;

// One recorded drawing operation, in the colour and drawing space that were current when it was made.
struct GizmoCommand {
    enum class Kind { SolidCube, Line };

    Kind kind = Kind::Line;
    glm::vec4 color{1.0f};
    // From the drawing space to world space.
    glm::mat4 matrix{1.0f};
    // A cube's centre and size, or a line's two ends, in the drawing space.
    glm::vec3 first{0.0f};
    glm::vec3 second{0.0f};
};

// Drawing aids for the people who build scenes: shapes drawn here are only recorded, never rendered by the
// game, so that a tool can show them. The colour and the drawing space stay as set until set again; a drawing
// pass that wants world space sets the identity matrix first. The recorded commands pile up until whoever
// shows them clears them.
class Gizmos final : public WorldModule {
public:
    explicit Gizmos(World& world);
    // The gizmos of the current world.
    static Gizmos& Current();

    glm::vec4 Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    const glm::mat4& Matrix() const { return matrix; }
    void SetMatrix(const glm::mat4& value) { matrix = value; }

    void DrawCube(const glm::vec3& center, const glm::vec3& size);
    void DrawLine(const glm::vec3& from, const glm::vec3& to);

    const std::vector<GizmoCommand>& Commands() const { return commands; }
    void ClearCommands() { commands.clear(); }

private:
    void Record(GizmoCommand::Kind kind, const glm::vec3& first, const glm::vec3& second);

    glm::vec4 color{1.0f};
    glm::mat4 matrix{1.0f};
    std::vector<GizmoCommand> commands;
};

}  // namespace Engine
