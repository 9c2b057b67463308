/*
 * These tests watch pooled civilians in the loaded city scene: they stroll, run from the player
 * and return to their pool. The fixture loads the scene, takes three people from the civilian
 * pool, puts them down at fixed spots and switches their strolling on, so each test begins with
 * people already under way. The tests then step the world and read back positions, the state of
 * the one walker each person has, and the place in the hierarchy. Both strolling and fleeing drive
 * that same walker, so its state tells which of the two is in command.
 */
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/NavmeshWalker.h"
#include "ai/Resetor.h"
#include "ai/modules/FleeAIModule.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene, and three of its pooled civilians strolling in the park around the player, placed as the
// pedestrian spawner will place them.
class CityPedestriansTest : public Testing::PlayerTestScene {
protected:
    CityPedestriansTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        auto* pools = ServiceLocator::Get<AI::EnemyPooler>();
        for (const glm::vec3& at : {glm::vec3(-24.0f, 0.0f, -16.0f), glm::vec3(-26.0f, 0.0f, 10.0f),
                                    glm::vec3(-6.0f, 0.0f, -26.0f)}) {
            // Without a pool service, or with the pool empty, the loop stops early and leaves the
            // list short. The tests check the list themselves, because gtest's ASSERT macros
            // cannot be used in a constructor.
            AI::Resetor* human = pools ? pools->Pop(AI::EnemyType::Civil) : nullptr;
            if (!human) break;
            human->Transform().SetPosition(at);
            // The agent is warped to the same spot as the transform, so that navigation starts
            // from there and not from where the person stood in the pool.
            human->GetComponent<Engine::NavMeshAgent>()->Warp(at);
            human->GetComponentInChildren<AI::FreeWalkAIModule>(true)->SetEnabled(true);
            strollers.push_back(&human->GameObject());
        }
        StepSeconds(0.5f);
    }

    static AI::NavmeshWalker& Walker(Engine::GameObject& human) {
        return *human.GetComponentInChildren<AI::NavmeshWalker>();
    }

    // Distance on the ground plane, with height ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    Engine::GameObject* player = nullptr;
    std::vector<Engine::GameObject*> strollers;
};

TEST_F(CityPedestriansTest, StrollersInSeveralColoursWanderThroughThePark) {
    ASSERT_EQ(strollers.size(), 3u);
    std::set<std::tuple<float, float, float>> colours;
    std::vector<glm::vec3> starts;
    for (Engine::GameObject* human : strollers) {
        auto* body = human->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        const glm::vec4 colour = body->SharedMaterial()->GetColor("_Color");
        // A set drops duplicates, so three people of whom two share a colour leave two entries and
        // pass the check below, while three alike leave one and fail it. Alpha is not compared.
        colours.insert({colour.x, colour.y, colour.z});
        starts.push_back(human->Transform().Position());
        EXPECT_LT(FlatDistance(starts.back(), player->Transform().Position()), 30.0f) << "met at the start";
    }
    EXPECT_GE(colours.size(), 2u);

    StepSeconds(20.0f);
    for (std::size_t i = 0; i < strollers.size(); ++i) {
        SCOPED_TRACE(i);
        auto* freeWalk = strollers[i]->GetComponentInChildren<AI::FreeWalkAIModule>();
        ASSERT_NE(freeWalk, nullptr);
        EXPECT_TRUE(Walker(*strollers[i]).CompareCommand(freeWalk, AI::NavmeshWalkerState::RandomWalk));
        // This is the distance from the start, not the length of the path walked.
        EXPECT_GT(FlatDistance(strollers[i]->Transform().Position(), starts[i]), 3.0f);
        EXPECT_LT(strollers[i]->Transform().Position().y, 0.5f) << "on its feet on the ground";
    }
}

// The brain will switch between the modules; here the flight is switched on as it will.
TEST_F(CityPedestriansTest, AStrollerRunsFromThePlayerOnceItsFlightIsSwitchedOn) {
    ASSERT_FALSE(strollers.empty());
    Engine::GameObject& human = *strollers.front();
    StepSeconds(2.0f);
    human.GetComponentInChildren<AI::FreeWalkAIModule>()->SetEnabled(false);
    auto* flee = human.GetComponentInChildren<AI::FleeAIModule>(true);
    flee->SetEnabled(true);
    // No frame has run since the flight was switched on, so this is still the distance at its
    // start. The two checks below also come before any step: the walker must take the flee command
    // within SetEnabled itself.
    const float before = FlatDistance(human.Transform().Position(), player->Transform().Position());
    EXPECT_EQ(Walker(human).State(), AI::NavmeshWalkerState::Flee);
    EXPECT_EQ(Walker(human).ChaserTransform(), &player->Transform());
    Step(3);
    EXPECT_TRUE(flee->GetComponent<Engine::AudioSource>()->IsPlaying()) << "a scream as it sets off";
    StepSeconds(2.0f);
    EXPECT_GT(FlatDistance(human.Transform().Position(), player->Transform().Position()), before + 4.0f);
}

TEST_F(CityPedestriansTest, AStrollerFarFromThePlayerGoesBackToThePedestriansPool) {
    ASSERT_FALSE(strollers.empty());
    Engine::GameObject& human = *strollers.front();
    // 70 along x from the player, with no call to the pool: the person has to be sent back by what
    // runs in the next two frames.
    human.Transform().SetPosition(player->Transform().Position() + glm::vec3(70.0f, 0.0f, 0.0f));
    Step(2);
    ASSERT_NE(human.Transform().Parent(), nullptr);
    EXPECT_EQ(human.Transform().Parent()->GameObject().Name(), "PooledItems");
    EXPECT_FALSE(human.ActiveInHierarchy());
}

}  // namespace
}  // namespace App
