/*
 * Spawns war vehicles through the tank and the mech spawner on flat ground and checks where they
 * arrive, what makes a place unfit and how their coming and going is reported. The fixture sets up
 * mesh, ground, player, camera and catalogue before the spawners, and each test steps once before
 * it spawns. Passing the zero vector to Spawn makes the spawner search a ring round the player,
 * starting where the camera looks; another position is used as given. Spawned vehicles are counted
 * by SpawnedAICount and announced through Spawned and Despawned.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AIMechSpawner.h"
#include "ai/AITankSpawner.h"
#include "ai/tests/fixtures/TestWarVehicle.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

using Body = Testing::TestWarBody<>;

// The player at the origin on open ground (navigation mesh and a "Ground" slab), the camera looking north (+Z),
// both spawners and a catalogue of small test vehicles: a tank and a mech, walking or with a jetpack.
class WarVehicleSpawnerTest : public Engine::EngineTest {
protected:
    // The ground reaches 100 m from the origin each way, so the 30 m ring fits on it while the
    // tests' points at 500 m and 1000 m have neither mesh nor slab.
    static constexpr float GroundSide = 200.0f;

    WarVehicleSpawnerTest() {
        Tags::DeclareAll();
        Engine::NavMeshBuildInput mesh;
        // Centred half a metre down and 1 m high, the box has its top at y = 0. The slab below
        // repeats the same box as a collider, since the mesh alone gives a landing check nothing
        // to hit.
        mesh.AddBox({0.0f, -0.5f, 0.0f}, {GroundSide, 1.0f, GroundSide});
        world.Module<Engine::NavigationWorld>().SetNavMesh(
            Engine::NavMeshBuilder::Build(mesh, Engine::NavMeshBuildSettings::Humanoid()));
        Box("Ground", {0.0f, -0.5f, 0.0f}, {GroundSide, 1.0f, GroundSide}, Layers::Ground);
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Tags::MainCamera);
        camera->AddComponent<Engine::Camera>();
        camera->Transform().SetPosition({0.0f, 3.0f, -6.0f});
        // Only the tank category is stocked; the mech tests hand their spawner a body from
        // TemplateBody instead.
        Testing::StockWarVehicleCatalogue(VehicleCategory::TankAI, Testing::TestWarVehicleTemplate("Tank"));
        Testing::MakeCatalogueService();
        tanks = Engine::GameObject::Create("AITankSpawner")->AddComponent<AITankSpawner>();
        mechs = Engine::GameObject::Create("AIMechSpawner")->AddComponent<AIMechSpawner>();
    }

    static Engine::BoxCollider* Box(const char* name, const glm::vec3& centre, const glm::vec3& size, int layer) {
        Engine::GameObject* box = Engine::GameObject::Create(name);
        box->SetLayer(layer);
        box->Transform().SetPosition(centre);
        auto* collider = box->AddComponent<Engine::BoxCollider>();
        collider->SetSize(size);
        return collider;
    }

    // A started template object, as a quest would hand one to a spawner.
    static AIController* TemplateBody(bool jetpack) {
        Engine::GameObject* holder = Engine::GameObject::Create("Templates");
        holder->SetActive(false);
        // The inactive parent keeps the copy out of play while it serves as a template. Each call
        // makes a new holder and a new body, so two calls never give the same vehicle. The
        // quaternion is the identity, with w first.
        return Engine::Instantiate(*Testing::TestWarVehicleTemplate(jetpack ? "JetpackMech" : "Mech", jetpack),
                                   glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder->Transform())
            ->GetComponent<AIController>();
    }

    // Drops the height, so that distances on the ring are measured along the ground.
    static glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

    Engine::GameObject* player = nullptr;
    AITankSpawner* tanks = nullptr;
    AIMechSpawner* mechs = nullptr;
};

TEST_F(WarVehicleSpawnerTest, ACatalogueTankArrivesOnTheNearestRingAheadOfTheCameraStartedAndFacingThePlayer) {
    std::vector<AIController*> spawned;
    tanks->Spawned.Add(tanks, [&](AIController* vehicle) { spawned.push_back(vehicle); });
    Step();
    AIController* tank = tanks->SpawnRandomAI();
    ASSERT_NE(tank, nullptr);
    const glm::vec3 at = tank->Transform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    // The player is at the origin and the camera looks along +Z, so the 30 m ring begins at (0, 0,
    // 30).
    EXPECT_NEAR(at.z, 30.0f, 0.05f) << "the first candidate, where the camera looks";
    EXPECT_NEAR(tank->Transform().Forward().z, -1.0f, 1e-3f) << "turned toward the player";
    // The cast holds because the catalogue was stocked with the test template alone.
    auto* body = static_cast<Body*>(tank);
    EXPECT_EQ(body->initializeCalls, 1);
    // The place the body was told of has to equal the one where it stands, and it is told once.
    EXPECT_EQ(body->spawnedAt, std::vector<glm::vec3>{at});
    EXPECT_EQ(spawned, std::vector<AIController*>{tank});
    EXPECT_EQ(tanks->SpawnedAICount(), 1u);

    // A given position is taken as it is, and a second copy is a vehicle of its own.
    AIController* second = tanks->Spawn(TemplateBody(false), {-20.0f, 0.0f, 5.0f});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Transform().Position(), glm::vec3(-20.0f, 0.0f, 5.0f));
    // From (-20, 0, 5) the way to the player at the origin is (20, 0, -5).
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(20.0f, 0.0f, -5.0f));
    EXPECT_LT(glm::distance(second->Transform().Forward(), toPlayer), 1e-3f);
    EXPECT_EQ(tanks->SpawnedAICount(), 2u);
}

TEST_F(WarVehicleSpawnerTest, ATankNeedsThreeMetresFreeOfSolidClimbableEnemyAndPlayerColliders) {
    struct Case {
        const char* what;
        // With a gap of 2.9 the 0.2 m wide blocker is centred at x = -3.0, which puts its near
        // face at x = -2.9.
        float gap;  // from the first candidate (0, 0, 30) to the collider's near face, metres
        int layer;
        bool trigger;
        bool taken;
    };
    // The first two cases bracket the three-metre limit. The others keep the gap at 2.9 m and
    // change only the layer or the trigger flag, so the outcome can be put down to that.
    const Case cases[] = {
        {"a vehicle 2.9 m away", 2.9f, Layers::Enemy, false, false},
        {"a vehicle 3.1 m away", 3.1f, Layers::Enemy, false, true},
        {"a wall 2.9 m away", 2.9f, Layers::Impact, false, false},
        {"a climbable 2.9 m away", 2.9f, Layers::Climbable, false, false},
        {"the player 2.9 m away", 2.9f, Layers::Player, false, false},
        {"a trigger 2.9 m away", 2.9f, Layers::Enemy, true, true},
        {"a default-layer prop 2.9 m away", 2.9f, Layers::Default, false, true},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // West of the candidate: the scan turns east from it, so a rejected first candidate gives the next one.
        Engine::BoxCollider* blocker = Box("Blocker", {-(c.gap + 0.1f), 1.0f, 30.0f}, {0.2f, 2.0f, 0.2f}, c.layer);
        blocker->SetIsTrigger(c.trigger);
        AIController* tank = tanks->Spawn(TemplateBody(false), glm::vec3(0.0f));
        ASSERT_NE(tank, nullptr);
        const glm::vec2 at = Flat(tank->Transform().Position());
        // A turn of 10 degrees on the 30 m ring moves the candidate 30 * sin(10) = 5.2 m east,
        // hence the bound of 5 for a rejected first point.
        if (c.taken)
            EXPECT_LT(glm::distance(at, glm::vec2(0.0f, 30.0f)), 0.05f);
        else
            EXPECT_GT(at.x, 5.0f) << "the next candidate east on the ring";
        // No frame runs between the cases, so both objects must go at once; a leftover tank or
        // blocker would occupy the first candidate of the next case.
        Engine::DestroyImmediate(&blocker->GameObject());
        Engine::DestroyImmediate(&tank->GameObject());
    }
}

TEST_F(WarVehicleSpawnerTest, ATanksOwnCollidersDoNotBlockItsPoint) {
    Step();
    AIController* standing = tanks->Spawn(TemplateBody(false), {0.0f, 0.0f, 30.0f});
    Step();
    // The same point is asked about twice: it is free for the tank standing there and taken for a
    // different body, so the exception belongs to the vehicle and not to the place.
    EXPECT_TRUE(tanks->CheckSpawnPosition({0.0f, 0.0f, 30.0f}, *standing));
    EXPECT_FALSE(tanks->CheckSpawnPosition({0.0f, 0.0f, 30.0f}, *TemplateBody(false)));
}

TEST_F(WarVehicleSpawnerTest, AJetpackMechStartsThirtyMetresAboveALandingPointWithNothingOverIt) {
    struct Case {
        const char* what;
        bool jetpack;
        bool roof;
        glm::vec3 expected;  // x and z within 0.05 m, y within 0.3 m (the mesh lies a little above the ground)
    };
    // The first candidate is (0, 0, 30); the next turns 10 degrees east.
    const glm::vec3 next{30.0f * std::sin(glm::radians(10.0f)), 30.0f, 30.0f * std::cos(glm::radians(10.0f))};
    // The second point works out at about (5.2, 30, 29.5). The height is that of the start in the
    // air; a walking mech is expected on the ground.
    const Case cases[] = {
        {"by air over open ground", true, false, {0.0f, 30.0f, 30.0f}},
        {"by air, a roof over the first point", true, true, next},
        {"walking, the roof does not matter", false, true, {0.0f, 0.0f, 30.0f}},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A flat roof 10 m up, narrow enough to leave the next candidate's way down clear.
        Engine::BoxCollider* roof = c.roof ? Box("Roof", {-2.0f, 10.0f, 31.0f}, {4.0f, 0.5f, 4.0f}, Layers::Climbable) : nullptr;
        // The roof covers x from -4 to 0 and z from 29 to 33, so its east edge reaches the first
        // point and stays 5.2 m short of the next. Its underside, at 9.75 m, lies between the
        // start of the descent and the ground.
        AIController* mech = mechs->Spawn(TemplateBody(c.jetpack), glm::vec3(0.0f));
        ASSERT_NE(mech, nullptr);
        const glm::vec3 at = mech->Transform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 0.05f);
        EXPECT_NEAR(at.y, c.expected.y, 0.3f);
        EXPECT_NEAR(at.z, c.expected.z, 0.05f);
        // Removed at once, or the roof would still stand over the first point in the following
        // case.
        if (roof) Engine::DestroyImmediate(&roof->GameObject());
        Engine::DestroyImmediate(&mech->GameObject());
    }
}

TEST_F(WarVehicleSpawnerTest, ALandingPathIsClearOnlyWhenItsFirstHitIsTheGround) {
    Step();
    const glm::vec3 landing{50.0f, 0.0f, 50.0f};
    const glm::vec3 drop = landing + glm::vec3(0.0f, 30.0f, 0.0f);
    EXPECT_TRUE(mechs->CheckLandingPath(drop, landing));
    // The bridge spans heights 7.5 to 8.5 m, so a path down from 30 m meets it before the ground.
    Engine::BoxCollider* bridge = Box("Bridge", landing + glm::vec3(0.0f, 8.0f, 0.0f), {20.0f, 1.0f, 4.0f}, Layers::Impact);
    EXPECT_FALSE(mechs->CheckLandingPath(drop, landing)) << "under a bridge";
    Engine::DestroyImmediate(&bridge->GameObject());
    // This point is past the edge of the slab, and a path that hits nothing does not count as
    // clear.
    EXPECT_FALSE(mechs->CheckLandingPath({500.0f, 30.0f, 500.0f}, {500.0f, 0.0f, 500.0f})) << "no ground below";
    // The city's streets are on the "Default" layer.
    Box("Street", {500.0f, -0.5f, 500.0f}, {20.0f, 1.0f, 20.0f}, Layers::Default);
    // The street's top is at y = 0, just at the landing point. There is still no mesh here, so the
    // check depends on colliders alone.
    EXPECT_TRUE(mechs->CheckLandingPath({500.0f, 30.0f, 500.0f}, {500.0f, 0.0f, 500.0f})) << "a street below";
}

TEST_F(WarVehicleSpawnerTest, NoVehicleWithoutABodyOrAPlace) {
    Step();
    EXPECT_EQ(tanks->Spawn(nullptr, glm::vec3(0.0f)), nullptr);
    // The restocked category must offer the bodiless template alone, or the random pick could
    // still find the tank from the fixture.
    Testing::StockWarVehicleCatalogue(VehicleCategory::TankAI,
                                      std::make_shared<Engine::Template>("Bodiless", [](Engine::GameObject&) {}));
    EXPECT_EQ(tanks->SpawnRandomAI(), nullptr) << "a template without a body";
    // The ring follows the player, so moving the player far off the mesh leaves no candidate to
    // stand on.
    player->Transform().SetPosition({1000.0f, 0.0f, 1000.0f});
    EXPECT_EQ(tanks->Spawn(TemplateBody(false), glm::vec3(0.0f)), nullptr) << "no mesh within the ring";
    // None of the failed attempts may leave an entry in the list.
    EXPECT_EQ(tanks->SpawnedAICount(), 0u);
}

TEST_F(WarVehicleSpawnerTest, EveryVehicleThatGoesRaisesDespawnedOnceAndLeavesTheList) {
    Step();
    // Given positions skip the search, so the three vehicles are made in a known order.
    std::vector<AIController*> made{tanks->Spawn(TemplateBody(false), {10.0f, 0.0f, 30.0f}),
                                    tanks->Spawn(TemplateBody(false), {-10.0f, 0.0f, 30.0f}),
                                    tanks->Spawn(TemplateBody(false), {0.0f, 0.0f, -30.0f})};
    std::vector<AIController*> despawned;
    tanks->Despawned.Add(tanks, [&](AIController* vehicle) { despawned.push_back(vehicle); });

    // The middle vehicle goes first, which leaves a gap in the list that the later despawn has to
    // cope with. The destruction is checked only after a step.
    Engine::Destroy(&made[1]->GameObject());
    Step();
    EXPECT_EQ(despawned, std::vector<AIController*>{made[1]}) << "destroyed in play";
    EXPECT_EQ(tanks->SpawnedAICount(), 2u);

    tanks->DespawnAll();
    Step();
    // One report came from the vehicle destroyed above and two come from DespawnAll, which must
    // not report the first one again. The remaining two follow in the order they were spawned.
    ASSERT_EQ(despawned.size(), 3u) << "once per vehicle";
    EXPECT_EQ(despawned[1], made[0]);
    EXPECT_EQ(despawned[2], made[2]);
    EXPECT_EQ(tanks->SpawnedAICount(), 0u);
    // With the list empty a second call raises nothing.
    tanks->DespawnAll();
    Step();
    EXPECT_EQ(despawned.size(), 3u);
}

}  // namespace
}  // namespace App::AI
