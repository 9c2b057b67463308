/*
 * Checks that gizmo draw calls are recorded as commands, each with the colour and matrix in force
 * when it was made. Gizmos::Current() answers for the current world, so its state is per world,
 * and commands pile up across frames until ClearCommands.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/debug/Gizmos.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class GizmosTest : public EngineTest {};

TEST_F(GizmosTest, CommandsKeepTheColourAndSpaceOfTheirMomentUntilCleared) {
    Gizmos& gizmos = Gizmos::Current();
    EXPECT_EQ(gizmos.Color(), glm::vec4(1.0f));
    EXPECT_EQ(gizmos.Matrix(), glm::mat4(1.0f));

    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {0.0f, 5.0f, 0.0f});
    gizmos.DrawLine({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    gizmos.SetColor(red);
    gizmos.SetMatrix(moved);
    gizmos.DrawCube({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // Changing the state after the cube shows that a recorded command holds its own copy.
    gizmos.SetColor(glm::vec4(0.0f));
    gizmos.SetMatrix(glm::mat4(1.0f));

    ASSERT_EQ(gizmos.Commands().size(), 2u);
    const GizmoCommand& line = gizmos.Commands()[0];
    EXPECT_EQ(line.kind, GizmoCommand::Kind::Line);
    EXPECT_EQ(line.color, glm::vec4(1.0f));
    EXPECT_EQ(line.second, glm::vec3(1.0f, 0.0f, 0.0f));
    const GizmoCommand& cube = gizmos.Commands()[1];
    EXPECT_EQ(cube.kind, GizmoCommand::Kind::SolidCube);
    EXPECT_EQ(cube.color, red);
    EXPECT_EQ(cube.matrix, moved);
    // The points stay as passed: the centre is still at height 1 although the matrix moves it up
    // by 5.
    EXPECT_EQ(cube.first, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(cube.second, glm::vec3(2.0f));

    Step(3);
    EXPECT_EQ(gizmos.Commands().size(), 2u) << "frames do not clear them; whoever shows them does";
    gizmos.ClearCommands();
    EXPECT_TRUE(gizmos.Commands().empty());
}

TEST_F(GizmosTest, EachWorldDrawsOnItsOwn) {
    Gizmos::Current().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Gizmos::Current().DrawLine({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    {
        // The new world becomes current while it lives; leaving the block brings back the first
        // one with its single command.
        World other;
        EXPECT_TRUE(Gizmos::Current().Commands().empty());
        EXPECT_EQ(Gizmos::Current().Color(), glm::vec4(1.0f));
    }
    EXPECT_EQ(Gizmos::Current().Commands().size(), 1u);
}

}  // namespace
}  // namespace Engine
