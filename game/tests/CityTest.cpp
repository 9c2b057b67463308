/*
 * Builds the game city and checks that its layout is playable: buildings keep to their blocks,
 * spawn markers stand just outside their doors, and paths and kerbs let people through. Most tests
 * load the whole game scene and share the list of buildings that their fixture collects; the kerb
 * test builds just the city and spawns a player on the road. Ground plans are compared in x and z,
 * with z held in the y of a vec2. Heights are measured from the pavement at y = 0, the road lying
 * one kerb height below it.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "game/GameContent.h"
#include "game/templates/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Light.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

using Content::CityPlan;

// A building's ground plan in x and z.
struct Footprint {
    glm::vec2 min, max;
    // The comparisons are strict, so two buildings that share a wall line do not overlap.
    bool Overlaps(const Footprint& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // On each axis one of the two differences is positive when the point is outside, and clamping
    // at zero drops the axes where it is inside. For a plan from (0, 0) to (10, 10), the point
    // (13, 14) leaves (3, 4) and so a distance of 5; a point inside gives 0.
    float DistanceTo(const glm::vec3& p) const {
        const glm::vec2 q{p.x, p.z};
        return glm::length(glm::max(glm::max(min - q, q - max), glm::vec2(0.0f)));
    }
    bool Contains(const glm::vec3& p) const { return p.x > min.x && p.x < max.x && p.z > min.y && p.z < max.y; }
};

// Needs a BoxCollider on the building itself. Its centre and size are used without the building's
// rotation or scale, so the plan fits buildings that stand square to the axes at scale one.
Footprint FootprintOf(const Engine::GameObject& building) {
    const auto* box = building.GetComponent<Engine::BoxCollider>();
    const glm::vec3 c = building.Transform().Position() + box->Center();
    const glm::vec2 half = glm::vec2(box->Size().x, box->Size().z) / 2.0f;
    return {glm::vec2(c.x, c.z) - half, glm::vec2(c.x, c.z) + half};
}

// The static solid under a point (what a ray from well above meets first, past bodies and triggers).
Engine::RaycastHit GroundUnder(const glm::vec3& at) {
    // The ray starts 50 above the point and is 100 long, so it also finds ground up to 50 below.
    // The loop keeps the nearest hit itself and does not rely on the order of the results; the
    // huge starting distance lets the first solid hit win.
    Engine::RaycastHit ground;
    ground.distance = 1e9f;
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(at + glm::vec3(0.0f, 50.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 100.0f,
                                     Engine::LayerMask::Everything, Engine::QueryTriggerInteraction::Ignore))
        if (!hit.rigidbody && hit.distance < ground.distance) ground = hit;
    // This failure does not stop the caller: a miss still returns a hit with a null collider,
    // which must be checked before it is used.
    EXPECT_NE(ground.collider, nullptr) << "nothing under " << at.x << ", " << at.z;
    return ground;
}

// Column or row of the block nearest to a coordinate.
int NearestBlock(float coordinate) {
    // Blocks are counted from one edge while coordinates are centred on the city, hence the shift
    // by half the block count less one. With three blocks a side the shift is 1, so coordinate 0
    // gives block 1, the middle one. The result is not clamped to the grid.
    return static_cast<int>(std::lround(coordinate / CityPlan::BlockPitch + (CityPlan::BlocksPerSide - 1) / 2.0f));
}

class CitySceneTest : public Testing::PlayerTestScene {
protected:
    // The game is set up before its scene is loaded, and half a second passes before the buildings
    // are looked up.
    CitySceneTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        for (Engine::Transform* child : Engine::FindObject("City/Buildings")->Transform().Children())
            buildings.push_back(&child->GameObject());
    }

    // Plain pointers into the loaded scene, so a test that loads a scene again must collect them
    // anew.
    std::vector<Engine::GameObject*> buildings;
};

TEST_F(CitySceneTest, BuildingsStandOnTheirBlocksClearOfStreetsAndOfEachOther) {
    ASSERT_GE(buildings.size(), 9u);
    // Half the width of the ground inside the pavement: a block of 40 with a pavement of 4 would
    // leave 16 to each side of its centre.
    constexpr float zone = CityPlan::BlockSize / 2.0f - CityPlan::PavementWidth;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const Engine::GameObject& b = *buildings[i];
        const Footprint f = FootprintOf(b);
        const glm::vec2 mid = (f.min + f.max) / 2.0f;
        // The block is picked by the middle of the plan, so a building that straddles two blocks
        // is held to one of them and fails.
        const glm::vec3 block = CityPlan::BlockCentre(NearestBlock(mid.x), NearestBlock(mid.y));
        EXPECT_TRUE(f.min.x >= block.x - zone && f.max.x <= block.x + zone && f.min.y >= block.z - zone &&
                    f.max.y <= block.z + zone)
            << b.Name() << " reaches onto the pavement or the road";
        const auto* box = b.GetComponent<Engine::BoxCollider>();
        EXPECT_NEAR(b.Transform().Position().y + box->Center().y - box->Size().y / 2.0f, 0.0f, 1e-4f)
            << b.Name() << " does not stand on the pavement";
        // Starting after i compares each pair once and keeps a building from being compared with
        // itself.
        for (std::size_t j = i + 1; j < buildings.size(); ++j)
            EXPECT_FALSE(f.Overlaps(FootprintOf(*buildings[j]))) << b.Name() << " and " << buildings[j]->Name();
    }
}

// The renderer lights the scene with eight lights at most; any more would go dark unseen.
TEST_F(CitySceneTest, TheSunAndTheLampsOfTheSquareFitTheRenderersLights) {
    const auto lights = Engine::FindObjectsOfType<Engine::Light>();
    EXPECT_GE(lights.size(), 2u);
    EXPECT_LE(lights.size(), 8u);
}

TEST_F(CitySceneTest, ServicesSpawnBeforeTheirDoorsAndThePlayerStartsOnTheParkSquare) {
    struct Place {
        const char* building;
        std::string_view spawnTag;
    };
    for (const Place& place : {Place{"Hospital", Tags::HospitalSpawnPosition},
                               Place{"PoliceStation", Tags::PoliceSpawnPosition}, Place{"Offices", {}},
                               Place{"Shop", {}}}) {
        SCOPED_TRACE(place.building);
        const Engine::GameObject* building = Engine::FindObject(std::string("City/Buildings/") + place.building);
        ASSERT_NE(building, nullptr);
        // The offices and the shop have no spawn marker, so for them it is enough that they exist.
        if (place.spawnTag.empty()) continue;
        const glm::vec3 spawn = Engine::FindWithTag(place.spawnTag)->Transform().Position();
        // The marker must leave room in front of the wall yet stay near the building it belongs
        // to.
        const float gap = FootprintOf(*building).DistanceTo(spawn);
        EXPECT_GT(gap, 0.5f);
        EXPECT_LT(gap, 3.0f);
        for (const Engine::GameObject* other : buildings)
            EXPECT_FALSE(FootprintOf(*other).Contains(spawn)) << "inside " << other->Name();
        EXPECT_NEAR(GroundUnder(spawn).point.y, spawn.y, 0.01f) << "the marker is not on the pavement";
    }

    const Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    // Hits on rigidbodies are passed over, so a body standing here is not taken for the ground.
    const Engine::RaycastHit square = GroundUnder(player->Transform().Position());
    ASSERT_NE(square.collider, nullptr);
    EXPECT_EQ(square.collider->Transform().Parent(), &Engine::FindObject("City/Park")->Transform());
    EXPECT_NEAR(player->Transform().Position().y, square.point.y, 0.05f) << "sunk in or floating";
}

TEST_F(CitySceneTest, NavigationLeadsFromTheHospitalToThePoliceStationOverPavementsAndThroughThePark) {
    auto& navigation = world.Module<Engine::NavigationWorld>();
    const glm::vec3 hospital = Engine::FindWithTag(Tags::HospitalSpawnPosition)->Transform().Position();
    const glm::vec3 police = Engine::FindWithTag(Tags::PoliceSpawnPosition)->Transform().Position();
    Engine::NavMeshPath path;
    ASSERT_TRUE(navigation.CalculatePath(hospital, police, Engine::NavMeshAreas::AllAreas, path));
    EXPECT_EQ(path.Status(), Engine::NavMeshPathStatus::Complete);
    // With 100 between the two markers in a straight line, the path must be shorter than 130.
    EXPECT_LT(path.Length(), 1.3f * glm::distance(hospital, police)) << "a detour round the city";

    // A pavement corner far out, a lawn of the park and the square in its middle are all on the mesh.
    const glm::vec3 corner = CityPlan::BlockCentre(0, 0) - glm::vec3(CityPlan::BlockSize / 2.0f - 1.0f, 0.0f,
                                                                      CityPlan::BlockSize / 2.0f - 1.0f);
    // The corner lies one unit in from both edges of the outermost block. Each point is first
    // looked for on the mesh within 0.5, then reached from the hospital, since a spot can be on
    // the mesh and still be cut off.
    for (const glm::vec3& at : {corner, glm::vec3(12.0f, 0.0f, 12.0f), glm::vec3(0.0f)}) {
        Engine::NavMeshHit hit;
        EXPECT_TRUE(navigation.SamplePosition(at, hit, 0.5f)) << at.x << ", " << at.z;
        ASSERT_TRUE(navigation.CalculatePath(hospital, at, Engine::NavMeshAreas::AllAreas, path));
        EXPECT_EQ(path.Status(), Engine::NavMeshPathStatus::Complete) << at.x << ", " << at.z;
    }
}

// The city alone, the player put on a road: the kerbs are low enough to walk up.
class CityKerbTest : public Testing::PlayerTestScene {
protected:
    // No scene is loaded here, so the controls are made by hand before the test spawns the player
    // and pushes the joystick.
    CityKerbTest() : PlayerTestScene(false) {
        Content::BuildCity();
        MakeControls();
    }
};

TEST_F(CityKerbTest, PlayerWalksFromTheRoadUpOntoThePavement) {
    // On the street north of the park, between the market hall and the cafe, facing the pavement.
    const float road = CityPlan::RoadLine(2);
    // The start height is the road surface, and the check that follows makes sure the player
    // really begins below the pavement.
    Engine::GameObject* player = SpawnPlayer({-1.0f, -CityPlan::KerbHeight, road + 2.0f});
    ASSERT_NEAR(player->Transform().Position().y, -CityPlan::KerbHeight, 0.05f);
    PushJoystick({0.0f, 1.0f});
    StepSeconds(2.5f);
    const glm::vec3 at = player->Transform().Position();
    // The kerb is half a road width from the road line. On a road 10 wide the player starts at 2
    // and must get past 8, which is well over the kerb and not just against it.
    EXPECT_GT(at.z, road + CityPlan::RoadWidth / 2.0f + 3.0f) << "stopped at the kerb";
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "not up on the pavement";
}

}  // namespace
}  // namespace App
