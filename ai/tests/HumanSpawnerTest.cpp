#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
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
            Engine::GameObject::Create("AI", &human->Transform())->AddComponent<FreeWalkAIModule>()->SetEnabled(false);
        }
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
    Resetor* second = spawner->Spawn(EnemyType::Civil, {-5.0f, 0.0f, 0.0f}, false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetComponentInChildren<FreeWalkAIModule>(true)->Enabled());

    EXPECT_EQ(spawner->Spawn(EnemyType::Civil, {}, false, false), nullptr) << "the pool is empty";
    std::vector<Resetor*> offered;
    second->Transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Resetor* taken = spawner->Spawn(EnemyType::Civil, {0.0f, 0.0f, 30.0f}, false, true,
                                    [&](const std::vector<Resetor*>& candidates) {
                                        offered = candidates;
                                        return second;
                                    });
    EXPECT_EQ(offered.size(), 2u) << "every civilian out in the streets";
    EXPECT_EQ(taken, second);
    EXPECT_EQ(second->Transform().Position(), glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(second->Transform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(spawner->Spawn(EnemyType::Civil, {}, false, true, [](const std::vector<Resetor*>&) { return nullptr; }),
              nullptr)
        << "the selector may refuse them all";

    spawner->Despawn(first->GameObject());
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_FALSE(first->GameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace App::AI
