#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/NavMeshUtils.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

// The war vehicles' ring, 30 to 40 m round the player at the origin, started from where the camera looks.
class NavMeshScanTest : public Engine::EngineTest {
protected:
    void Mesh(float side) {
        Engine::NavMeshBuildInput ground;
        ground.AddBox({0.0f, -0.5f, 0.0f}, {side, 1.0f, side});
        world.Module<Engine::NavigationWorld>().SetNavMesh(
            Engine::NavMeshBuilder::Build(ground, Engine::NavMeshBuildSettings::Humanoid()));
    }

    static glm::vec3 Scan(const glm::vec3& cameraForward) {
        NavMeshUtils::ScanInput input;
        input.StartDirection = {cameraForward.x, 0.0f, cameraForward.z};
        input.MinScanDistance = 30.0f;
        input.MaxScanDistance = 40.0f;
        return NavMeshUtils::FindValidNavMeshPosition(&input);
    }

    static float FlatDistance(const glm::vec3& p) { return glm::length(glm::vec2(p.x, p.z)); }
};

TEST_F(NavMeshScanTest, TheRingKeepsItsRadiusUnderASteepCamera) {
    Mesh(200.0f);
    for (const glm::vec3& forward : {glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(glm::vec3(0.1f, -1.0f, 0.1f)),
                                     glm::vec3(0.0f, -1.0f, 0.0f)}) {
        SCOPED_TRACE(testing::Message() << forward.x << " " << forward.y << " " << forward.z);
        const float away = FlatDistance(Scan(forward));
        EXPECT_GE(away, 29.9f);
        EXPECT_LE(away, 30.1f) << "the first candidate, on the nearest ring";
    }
}

TEST_F(NavMeshScanTest, AMeshOnlyBesideThePlayerGivesNoPlaceRatherThanOneNextToHim) {
    // Every candidate of the ring lies over empty ground and snaps back to the patch under the player.
    Mesh(10.0f);
    EXPECT_EQ(Scan({0.0f, 0.0f, 1.0f}), glm::vec3(0.0f));
}

}  // namespace
}  // namespace App::AI
