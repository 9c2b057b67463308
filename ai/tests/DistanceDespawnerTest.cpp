/*
 * Checks when people and vehicles far from the player or long dead leave the scene. Humans are
 * built under a civil object that becomes the pool, taken out by index, placed, and left to their
 * own despawners while frames are stepped. Whether one went back is read from its parent
 * transform, so taking out, seating and returning are all changes of parent. The pool has to be
 * built before a pedestrian is taken, since the pool pointer is null until then.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleType.h"
#include "foundation/health/Health.h"
#include "foundation/save/SaveEntities.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::AI {
namespace {

using Vehicles::DestroyGameObject;

// The player at the origin, a civil pool of plain humans (health, resetor, despawner) and the saved quality.
class DistanceDespawnerTest : public Engine::EngineTest {
protected:
    // The tags are declared before the player is given one, and the save object is there before a
    // human can read its quality.
    DistanceDespawnerTest() {
        Tags::DeclareAll();
        saves = Engine::GameObject::Create("Save")->AddComponent<SaveSystem::SaveEntities>();
        Engine::GameObject::Create("Player")->SetTag(Tags::Player);
    }

    // Each human reads the saved quality when it is made (activated, as a template makes it): one quality each.
    void BuildPool(const std::vector<float>& qualities) {
        Engine::GameObject* civil = Engine::GameObject::Create("Civil");
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            saves->SettingsSave().graphicQuality = qualities[i];
            Engine::GameObject* human = Engine::GameObject::Create("Human" + std::to_string(i), &civil->Transform());
            // Kept off while its components are added, so that the despawner already counts as a
            // human's, and the quality is already saved, when it is activated.
            human->SetActive(false);
            human->AddComponent<Health>();
            human->AddComponent<Resetor>();
            human->AddComponent<DestroyGameObject>()->human = true;
            human->SetActive(true);
        }
        // Nobody registers the humans one by one: the pooler is added once they all hang under the
        // object, and the tests rely on its items keeping the order in which they were made.
        pool = civil->AddComponent<HumanPooler>();
        Engine::GameObject::Create("Humans")->AddComponent<EnemyPooler>()->SetCivilPooler(pool);
    }

    void BuildPool() { BuildPool({1.0f, 1.0f, 1.0f}); }

    // A pedestrian out of the pool, at the scene's top level: the one made n-th.
    Engine::GameObject& Pedestrian(const glm::vec3& at, std::size_t n) {
        // The index must be below the number of qualities the pool was built with. Items stay in
        // the pooler's list while out, so the same index finds the same human later.
        Engine::GameObject& human = pool->AllItems()[n]->GameObject();
        human.Transform().SetParent(nullptr);
        human.Transform().SetPosition(at);
        return human;
    }

    bool Pooled(const Engine::GameObject& human) const {
        return human.Transform().Parent() == pool->ParentForUnused();
    }

    SaveSystem::SaveEntities* saves;
    HumanPooler* pool = nullptr;
};

// The cases close in on the limit from both sides. Divided by 0.7, quality 0 gives 69.3 and 70.7,
// quality 2 gives 140 and 141.4, quality 3 gives 150 and 151.4, so full distances of about 70, 140
// and 150 m fit.
TEST_F(DistanceDespawnerTest, APedestrianGoesBackToThePoolBeyondSevenTenthsOfTheQualitysDistance) {
    const struct {
        float quality;
        float distance;
        bool returned;
    } cases[] = {{2.0f, 98.0f, false}, {2.0f, 99.0f, true}, {0.0f, 48.5f, false},
                 {0.0f, 49.5f, true},  {3.0f, 105.0f, false}, {3.0f, 106.0f, true}};
    std::vector<float> qualities;
    for (const auto& c : cases) qualities.push_back(c.quality);
    BuildPool(qualities);
    for (std::size_t i = 0; i < std::size(cases); ++i) Pedestrian({cases[i].distance, 0.0f, 0.0f}, i);
    Step(2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "quality " << cases[i].quality << " at " << cases[i].distance << " m");
        EXPECT_EQ(Pooled(pool->AllItems()[i]->GameObject()), cases[i].returned);
    }
}

TEST_F(DistanceDespawnerTest, ADeadPedestrianGoesBack45SecondsAfterDeathUnlessRevivedBefore) {
    BuildPool();
    // Both lie 3 m from the player, so distance can't be what sends one back.
    Engine::GameObject& dead = Pedestrian({3.0f, 0.0f, 0.0f}, 0);
    Engine::GameObject& revived = Pedestrian({-3.0f, 0.0f, 0.0f}, 1);
    dead.GetComponent<Health>()->Kill(0);
    revived.GetComponent<Health>()->Kill(0);
    StepSeconds(30.0f);
    revived.GetComponent<Health>()->ResetHealth(1.0f);
    Step();
    EXPECT_FALSE(revived.GetComponent<DestroyGameObject>()->DeathTimerRunning());
    // 30 s, one frame and 14.9 s make about 44.92 s since death, just short of 45; the next 0.2 s
    // passes it.
    StepSeconds(14.9f);
    EXPECT_FALSE(Pooled(dead));
    StepSeconds(0.2f);
    EXPECT_TRUE(Pooled(dead)) << "next to the player, 45 s after death";
    EXPECT_FALSE(Pooled(revived));
    // Now about 45.1 s since the revival too, so even a timer begun again at that moment would
    // have run out.
    StepSeconds(30.0f);
    EXPECT_FALSE(Pooled(revived)) << "the revived keeps his place";
}

// The seated keep still: their own despawners skip them, and they go back with the vehicle.
TEST_F(DistanceDespawnerTest, AFarVehicleSendsItsPeopleBackToThePoolAndGoes) {
    BuildPool();
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    car->Transform().SetPosition({500.0f, 0.0f, 0.0f});
    auto* components = car->AddComponent<Vehicles::VehicleComponents>();
    car->AddComponent<DestroyGameObject>()->vehicle = true;
    Engine::GameObject& driver = Pedestrian({500.0f, 0.0f, 0.0f}, 0);
    Engine::GameObject& passenger = Pedestrian({500.0f, 0.0f, 0.0f}, 1);
    driver.Transform().SetParent(&car->Transform());
    passenger.Transform().SetParent(&car->Transform());
    components->driver = &driver.Transform();
    components->passenger = &passenger.Transform();
    EXPECT_GT(car->GetComponent<DestroyGameObject>()->ClearDistance(), 0.0f);

    // Tells whether the car still exists; the plain pointer must not be used once it is destroyed.
    const Engine::Ref<Engine::GameObject> carHandle(car);
    Step(2);
    EXPECT_TRUE(Pooled(driver));
    EXPECT_TRUE(Pooled(passenger));
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_FALSE(carHandle) << "the vehicle itself is destroyed";
}

}  // namespace
}  // namespace App::AI
