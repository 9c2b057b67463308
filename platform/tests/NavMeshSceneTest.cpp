/*
 * Bakes a navigation mesh from the colliders of a live scene and checks what goes into it and how
 * long it lasts. BuildScene fills the world with boxes, BuildFromScene bakes them and hands the
 * result to NavigationWorld, and the tests then query the mesh or the module. Objects have to
 * exist before the bake, since an empty scene makes it throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshModifierVolume.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

constexpr int IgnoredLayer = 9;

class NavSceneTest : public EngineTest {
protected:
    // The position is the box's centre, so the floor at y = -0.5 with height 1 has its top at y =
    // 0.
    static GameObject* Box(const char* name, glm::vec3 at, glm::vec3 size, int layer = LayerMask::Default) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->Transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    // Floor with a pillar, a loose crate, a wall on a layer the mesh ignores, and a volume of the avoided area.
    static void BuildScene() {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Pillar", {0, 2, 0}, {4, 4, 4});
        Box("Crate", {0, 0.5f, 10}, {3, 1, 3})->AddComponent<Rigidbody>();
        Box("Hologram", {0, 1, -10}, {1, 2, 10}, IgnoredLayer);
        GameObject* zone = GameObject::Create("Crossing");
        zone->Transform().SetPosition({-10, 0, -10});
        auto* volume = zone->AddComponent<NavMeshModifierVolume>();
        volume->SetSize({4, 2, 4});
        volume->SetArea(NavMeshAreas::Avoided);
    }

    // The layer mask clears just the bit of layer 9, so the Hologram box is left out while the
    // boxes on the default layer stay in.
    NavMesh& BuildFromScene() {
        auto& navigation = world.Module<NavigationWorld>();
        return navigation.SetNavMesh(
            NavMeshBuilder::BuildFromScene(world, NavMeshBuildSettings::Humanoid(), ~(1 << IgnoredLayer)));
    }
};

TEST_F(NavSceneTest, StaticCollidersOnTheLayersMakeTheMesh) {
    BuildScene();
    NavMesh& mesh = BuildFromScene();
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-10, 0, 0}, {10, 0, 0}, {}, path));
    // The straight line is 20 m; round the pillar with 0.5 m clearance it is about 7.9 + 5 + 7.9 =
    // 20.8 m.
    EXPECT_GT(path.Length(), 20.5f) << "the pillar blocks";

    struct Probe {
        const char* name;
        glm::vec3 at;
        float height;
        int mask;
    };
    const Probe probes[] = {{"floor", {10, 0, 10}, 0.0f, 1 << NavMeshAreas::Walkable},
                            {"under the loose crate", {0, 0, 10}, 0.0f, 1 << NavMeshAreas::Walkable},
                            {"through the ignored wall", {0, 0, -10}, 0.0f, 1 << NavMeshAreas::Walkable},
                            {"in the volume", {-10, 0, -10}, 0.0f, 1 << NavMeshAreas::Avoided}};
    // The 0.3 m radius is too short to reach mesh beside an obstacle: were the 3 m crate baked in,
    // its centre would be at least 1.5 m from the nearest floor and the sample would fail.
    for (const Probe& p : probes) {
        NavMeshHit hit;
        ASSERT_TRUE(mesh.SamplePosition(p.at, hit, 0.3f, {})) << p.name;
        EXPECT_NEAR(hit.position.y, p.height, 0.25f) << p.name;
        EXPECT_EQ(hit.mask, p.mask) << p.name;
    }
}

TEST_F(NavSceneTest, AnEmptySceneIsAnError) {
    EXPECT_THROW(BuildFromScene(), std::invalid_argument);
}

TEST_F(NavSceneTest, TheMeshGoesWithItsScene) {
    world.Scenes().Register("Yard", [](Scene&) { BuildScene(); });
    world.Scenes().Register("Empty", [](Scene&) {});
    world.Scenes().LoadScene("Yard");
    Step();
    BuildFromScene();
    auto& navigation = world.Module<NavigationWorld>();
    ASSERT_NE(navigation.Mesh(), nullptr);
    NavMeshHit hit;
    EXPECT_TRUE(navigation.SamplePosition({10, 0, 10}, hit, 0.3f));
    // Loading another scene drops the mesh, so a reference from BuildFromScene must not be kept
    // across it.
    world.Scenes().LoadScene("Empty");
    Step();
    EXPECT_EQ(navigation.Mesh(), nullptr);
    EXPECT_FALSE(navigation.SamplePosition({10, 0, 10}, hit, 0.3f));
}

}  // namespace
}  // namespace Engine
