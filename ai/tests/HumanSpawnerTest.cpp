/*
 * These tests cover `HumanSpawner` in two settings. The first calls `Spawn` and `Despawn` directly
 * on a pool of two, including the forced takeover of a human already in the streets. The second
 * puts a tagged player on a navigation mesh and lets simulated time run, so that the spawner fills
 * the surroundings from the pools by itself. In both, the pools exist before the spawner, which is
 * not handed a reference to them, and the graphics quality is saved before the spawner that reads
 * it is created.
 */
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/save/SettingsSaveEntity.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"

namespace App::AI {
namespace {

// Two civilians in their pool, each with a switched-off stroll; the pedestrian spawner hands them out.
class HumanSpawnerTest : public Engine::EngineTest {
protected:
    HumanSpawnerTest() {
        Tags::DeclareAll();
        Engine::GameObject* crowd = Engine::GameObject::Create("Civilians");
        for (const char* name : {"Ann", "Bob"}) {
            Engine::GameObject* human = Engine::GameObject::Create(name, &crowd->Transform());
            human->AddComponent<Resetor>();
            // The stroll starts disabled, so finding it enabled after a spawn proves that the
            // spawner switched it on.
            Engine::GameObject::Create("AI", &human->Transform())->AddComponent<FreeWalkAIModule>()->SetEnabled(false);
        }
        // Added after both humans, because the pooler gathers the children already below it.
        pool = crowd->AddComponent<HumanPooler>();
        Engine::GameObject::Create("EnemyPooler")->AddComponent<EnemyPooler>()->SetCivilPooler(pool);
        spawner = Engine::GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    }

    HumanPooler* pool = nullptr;
    HumanSpawner* spawner = nullptr;
};

TEST_F(HumanSpawnerTest, APooledHumanIsPlacedAndTheEmptyPoolTakesOverALivingOneOnlyWhenForced) {
    Resetor* first = spawner->Spawn(EnemyType::Civil, {5.0f, 0.0f, 5.0f}, true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform().Position(), glm::vec3(5.0f, 0.0f, 5.0f));
    EXPECT_TRUE(first->GameObject().ActiveInHierarchy());
    EXPECT_TRUE(first->GetComponentInChildren<FreeWalkAIModule>()->Enabled()) << "asked to walk";
    // Takes the second and last human, this time without asking for a walk, so the stroll must
    // stay off.
    Resetor* second = spawner->Spawn(EnemyType::Civil, {-5.0f, 0.0f, 0.0f}, false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetComponentInChildren<FreeWalkAIModule>(true)->Enabled());

    // Both humans are out and the call is not forced, so it gives nobody without touching those in
    // use.
    EXPECT_EQ(spawner->Spawn(EnemyType::Civil, {}, false, false), nullptr) << "the pool is empty";
    std::vector<Resetor*> offered;
    // Turned away from the default so that the identity rotation expected below proves that a
    // takeover resets the heading as well as the position.
    second->Transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Resetor* taken = spawner->Spawn(EnemyType::Civil, {0.0f, 0.0f, 30.0f}, false, true,
                                    [&](const std::vector<Resetor*>& candidates) {
                                        // Copied because the list arrives by reference and is
                                        // examined after the call has returned.
                                        offered = candidates;
                                        return second;
                                    });
    EXPECT_EQ(offered.size(), 2u) << "every civilian out in the streets";
    EXPECT_EQ(taken, second);
    EXPECT_EQ(second->Transform().Position(), glm::vec3(0.0f, 0.0f, 30.0f));
    // The `glm::quat` constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(second->Transform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Forcing permits a takeover but does not guarantee one: a null from the selector becomes the
    // result of `Spawn`.
    EXPECT_EQ(spawner->Spawn(EnemyType::Civil, {}, false, true, [](const std::vector<Resetor*>&) { return nullptr; }),
              nullptr)
        << "the selector may refuse them all";

    spawner->Despawn(first->GameObject());
    // One came home and the other is still out, so the count rises from 0 to 1.
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(first->GameObject().ActiveInHierarchy());
}

// A square of navigation mesh 200 m across round the player at the origin, the saved settings, and pools of
// bare humans (eight civilians, one officer) that the spawner places around him.
class HumanSpawnerRingTest : public Engine::EngineTest {
protected:
    HumanSpawnerRingTest() {
        Tags::DeclareAll();
        // `SpawnerAt` reaches the settings through the service locator, so this object has to
        // exist before the first spawner is made.
        Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        Mesh({0.0f, 0.0f, 0.0f}, 200.0f);
        Engine::GameObject* humans = Engine::GameObject::Create("Humans");
        // `pools` must be set before `Pool` is called, since `Pool` hangs its objects below this
        // transform.
        pools = humans->AddComponent<EnemyPooler>();
        pools->SetCivilPooler(&Pool("Civilians", 8));
        pools->SetPolicePooler(&Pool("Officers", 1));
    }

    void Mesh(const glm::vec3& centre, float side) {
        Engine::NavMeshBuildInput ground;
        // The box is 1 m thick and lowered by half of that, so its top lies at the height of
        // `centre`. At height 0 it spans -1 to 0 and people stand at 0.
        ground.AddBox(centre - glm::vec3(0.0f, 0.5f, 0.0f), {side, 1.0f, side});
        // A second call puts a new mesh in place of the first, which the island test uses to
        // shrink the walkable ground.
        world.Module<Engine::NavigationWorld>().SetNavMesh(
            Engine::NavMeshBuilder::Build(ground, Engine::NavMeshBuildSettings::Humanoid()));
    }

    HumanPooler& Pool(const char* name, int count) {
        Engine::GameObject* pool = Engine::GameObject::Create(name, &pools->Transform());
        // Kept inactive during assembly and switched on once the humans and the pooler are in
        // place, so that the pool starts up with its full set of children.
        pool->SetActive(false);
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* human = Engine::GameObject::Create("Human", &pool->Transform());
            human->SetTag(Tags::Enemy);
            human->AddComponent<Resetor>();
        }
        auto* pooler = pool->AddComponent<HumanPooler>();
        pool->SetActive(true);
        return *pooler;
    }

    // A spawner made after the options screen saved that graphics quality.
    HumanSpawner& SpawnerAt(float graphicQuality) {
        // Has to come before the component is created, because the limits are expected to be set
        // from it right after creation.
        ServiceLocator::Get<SaveSystem::SaveEntities>()->SettingsSave().graphicQuality = graphicQuality;
        return *Engine::GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    }

    // `GetSpawned` appends, so a fresh list is used. The result holds the pool's own humans that
    // stand at the scene root.
    std::vector<Resetor*> Out(const HumanPooler& pool) const {
        std::vector<Resetor*> out;
        pool.GetSpawned(out);
        return out;
    }

    Engine::GameObject* player = nullptr;
    EnemyPooler* pools = nullptr;
};

TEST_F(HumanSpawnerRingTest, TheSavedGraphicsQualitySetsHowManyAndHowFar) {
    struct Case {
        float quality;
        int count;
        int radius;
    };
    // Any other value keeps the defaults, whose radius of 0 places nobody.
    for (const Case& c : {Case{0.0f, 4, 25}, Case{1.0f, 7, 40}, Case{2.0f, 10, 50}, Case{3.0f, 15, 60},
                          Case{4.0f, 10, 0}}) {
        SCOPED_TRACE(c.quality);
        HumanSpawner& spawner = SpawnerAt(c.quality);
        EXPECT_EQ(spawner.MaxHumanCount(), c.count);
        EXPECT_EQ(spawner.MaxDistance(), c.radius);
        // Removed at once so that spawners from earlier rows do not pile up beside the next one.
        Engine::DestroyImmediate(&spawner.GameObject());
    }
}

TEST_F(HumanSpawnerRingTest, AtLowQualityFourArePlacedOnTheRingAndTheCountWaitsForTheRecount) {
    HumanSpawner& spawner = SpawnerAt(0.0f);
    // One every 0.4 s from the first frame; the first recount 2.3 s in.
    StepSeconds(2.5f);
    // Tries at 0, 0.4 and so on up to 2.4 s make seven, so finding four people shows the limit at
    // work and not a lack of time.
    std::vector<Resetor*> out = Out(*pools->CivilPooler());
    // The test does not fix which kind gets placed, so both pools are added up.
    const std::vector<Resetor*> officers = Out(*pools->PolicePooler());
    out.insert(out.end(), officers.begin(), officers.end());
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(spawner.HumanCount(), 4);
    for (Resetor* human : out) {
        const float distance = glm::distance(human->Transform().Position(), player->Transform().Position());
        // The candidate lies within 25 m and the mesh point within 25 m of it; closer than 0.7 of 25 is refused.
        EXPECT_GE(distance, 17.5f);
        EXPECT_LE(distance, 50.0f);
    }
    // Two go home; the spawner still counts four until its next recount, 4.6 s in.
    spawner.Despawn(out[0]->GameObject());
    spawner.Despawn(out[1]->GameObject());
    // This reaches 4.4 s, just before the recount at 4.6 s, so the two free places must still be
    // empty.
    StepSeconds(1.9f);
    EXPECT_EQ(Out(*pools->CivilPooler()).size() + Out(*pools->PolicePooler()).size(), 2u);
    // This reaches 5.9 s. The recount leaves about 1.3 s, time for three tries at 0.4 s apart, and
    // two are needed.
    StepSeconds(1.5f);
    EXPECT_EQ(Out(*pools->CivilPooler()).size() + Out(*pools->PolicePooler()).size(), 4u) << "refilled";
}

TEST_F(HumanSpawnerRingTest, TheLastOfficerHeldBackForAPoliceCarIsNotPlaced) {
    while (Resetor* civilian = pools->Pop(EnemyType::Civil)) Engine::DestroyImmediate(&civilian->GameObject());
    // The civilians are gone, so the one officer is the only human left to place, and the
    // reservation holds back exactly that last one.
    pools->ReserveItem(EnemyType::Police);
    SpawnerAt(3.0f);
    // At one try every 0.4 s this is about 25 tries, so the officer staying in the pool is not a
    // matter of too little time.
    StepSeconds(10.0f);
    EXPECT_EQ(pools->PolicePooler()->Count(), 1);
    pools->ClearReservation();
    StepSeconds(10.0f);
    EXPECT_EQ(pools->PolicePooler()->Count(), 0) << "placed once nobody holds him";
}

TEST_F(HumanSpawnerRingTest, APointWithAPersonOrAVehicleWithinTenMetresIsRefused) {
    // A small island of mesh, so that every sample lands on it.
    const glm::vec3 island{0.0f, 0.0f, 100.0f};
    // The corners of a 4 m square lie 2 × √2, about 2.83 m, from its centre, which gives the 3 m
    // bound used below.
    Mesh(island, 4.0f);
    HumanSpawner& spawner = SpawnerAt(3.0f);
    struct Case {
        // The untagged row at 5 m is closer than the refused ones yet accepted, so the tag decides
        // and not mere nearness.
        std::string_view tag;
        // At 7 m the object is at most about 7 + 2.83 = 9.83 m from a point on the island, inside
        // the ten metres wherever the sample falls. At 13.5 m it is at least 10.67 m away. Values
        // nearer to 10 would make the result depend on the random point.
        float away;
        bool found;
    };
    // The island's points lie within 3 m of its centre.
    for (const Case& c : {Case{Tags::Vehicle, 7.0f, false}, Case{Tags::Enemy, 7.0f, false},
                          Case{Tags::Vehicle, 13.5f, true}, Case{Tags::Untagged, 5.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.tag << " at " << c.away);
        Engine::GameObject* other = Engine::GameObject::Create("Other");
        other->SetTag(c.tag);
        other->Transform().SetPosition(island + glm::vec3(c.away, 0.5f, 0.0f));
        // Kept tiny so that its extent, 0.1 m either side, hardly changes those distances.
        other->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        // Starts at a value other than zero, so the zero expected on refusal proves that the call
        // clears the position and does not leave it untouched.
        glm::vec3 position{1.0f};
        EXPECT_EQ(spawner.TryFindPosition(position, &island, HumanSpawner::PedestrianAreaMask, 0.0f, false, false),
                  c.found);
        if (c.found) EXPECT_LT(glm::distance(position, island), 3.0f);
        else EXPECT_EQ(position, glm::vec3(0.0f));
        // Left in place, a refused object would also block the rows after it.
        Engine::DestroyImmediate(other);
    }
}

}  // namespace
}  // namespace App::AI
