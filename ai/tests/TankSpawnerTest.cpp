#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/TankSpawner.h"
#include "ai/tests/fixtures/TestWarVehicle.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/tank/DistantTankDestroyer.h"

namespace App::AI {
namespace {

// A parked tank reduced to a box with the far-away remover.
std::shared_ptr<Engine::Template> ParkedTank() {
    return std::make_shared<Engine::Template>("ParkedTank", [](Engine::GameObject& root) {
        root.AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 2.0f, 5.0f});
        root.AddComponent<Vehicles::Tank::DistantTankDestroyer>();
    });
}

// The player at the origin, a catalogue whose tanks are the parked test tank, and a spawner over points placed
// round the origin at the distances a test asks for, each point's switching counted from its spawner's events.
class TankSpawnerTest : public Engine::EngineTest {
protected:
    TankSpawnerTest() {
        Tags::DeclareAll();
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        Testing::StockWarVehicleCatalogue(VehicleCategory::Tank, tank);
        Testing::MakeCatalogueService();
    }

    // The scene outlives the counts: its end switches the points off.
    ~TankSpawnerTest() override {
        if (spawner) spawner->OnDeactivatePoint.Clear();
    }

    void MakeSpawner(const std::vector<float>& distances) {
        Engine::GameObject* holder = Engine::GameObject::Create("TankSpawner");
        holder->SetActive(false);
        spawner = holder->AddComponent<TankSpawner>();
        for (std::size_t i = 0; i < distances.size(); ++i) {
            const float angle = glm::radians(40.0f * static_cast<float>(i));
            Engine::GameObject* point = Engine::GameObject::Create("TankSpawnPoint", &holder->Transform());
            point->Transform().SetPosition(distances[i] * glm::vec3(std::sin(angle), 0.0f, std::cos(angle)));
            spawner->points.emplace_back(point->AddComponent<TankSpawnPoint>());
        }
        holder->SetActive(true);
        spawner->OnActivatePoint.Add(spawner.Get(), [this](TankSpawnPoint* point) { ++activations[point]; });
        spawner->OnDeactivatePoint.Add(spawner.Get(), [this](TankSpawnPoint* point) { ++deactivations[point]; });
    }

    TankSpawnPoint* Point(std::size_t i) const { return spawner->points[i].Get(); }

    Engine::GameObject* player = nullptr;
    std::shared_ptr<Engine::Template> tank = ParkedTank();
    Engine::Ref<TankSpawner> spawner;
    std::map<TankSpawnPoint*, int> activations;
    std::map<TankSpawnPoint*, int> deactivations;
};

TEST_F(TankSpawnerTest, TwoPointsBeyond200MetresAreOnAtMostAndAGoneOneIsReplacedAtTheNextCheck) {
    MakeSpawner({190.0f, 210.0f, 220.0f, 230.0f});
    Step();
    EXPECT_EQ(spawner->ActivePointCount(), 0) << "every point starts off";
    StepSeconds(1.8f);
    EXPECT_EQ(spawner->ActivePointCount(), 0) << "the first check comes after 1.9 s";
    StepSeconds(2.1f);
    EXPECT_EQ(spawner->ActivePointCount(), 2) << "one point per check";
    StepSeconds(10.0f);
    EXPECT_EQ(spawner->ActivePointCount(), 2) << "never more than two";
    EXPECT_FALSE(Point(0)->Activated()) << "190 m is too near the player";

    // Every point on has parked its tank (the player is within 250 m); one of them is blown up.
    TankSpawnPoint* on = Point(1)->Activated() ? Point(1) : Point(2);
    ASSERT_NE(on->Tank(), nullptr);
    Engine::Destroy(on->Tank());
    StepSeconds(1.8f);
    EXPECT_EQ(deactivations[on], 1) << "its own check switched it off";
    StepSeconds(2.0f);
    EXPECT_EQ(spawner->ActivePointCount(), 2);

    // Each switch reported once, by the spawner, for the point that switched.
    int total = 0;
    for (const Engine::Ref<TankSpawnPoint>& point : spawner->points) {
        SCOPED_TRACE(glm::length(point->Position()));
        EXPECT_EQ(activations[point.Get()] - deactivations[point.Get()], point->Activated() ? 1 : 0);
        total += activations[point.Get()];
    }
    EXPECT_EQ(total, 3);
}

TEST_F(TankSpawnerTest, AVehicleRemovedFarAwayAtItsPlaceIsParkedAgainOneDrivenOffIsNot) {
    struct Case {
        const char* what;
        float movedBy;      // where the player left it, from the point, metres
        bool farAway;       // removed by the far-away remover rather than blown up
        bool toldEarly;     // the remover's word comes before the vehicle is gone, across a check
        bool parkedAgain;
    };
    const Case cases[] = {
        {"left at its place, removed far away", 0.0f, true, false, true},
        {"left 14 m off, removed far away", 14.0f, true, false, true},
        {"driven 20 m off, removed far away", 20.0f, true, false, false},
        {"blown up at its place", 0.0f, false, false, false},
        {"at its place, the word before the removal", 0.0f, true, true, true},
    };
    MakeSpawner({210.0f});
    // Out of the spawner's own choice: each case switches the point on itself.
    spawner->SetEnabled(false);
    TankSpawnPoint* point = Point(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        point->Activate(tank);
        Step();
        Engine::GameObject* parked = point->Tank();
        ASSERT_NE(parked, nullptr) << "parked at the first check, the player within 250 m";
        EXPECT_EQ(parked->Transform().Position(), point->Position());
        parked->Transform().SetPosition(point->Position() + glm::vec3(c.movedBy, 0.0f, 0.0f));
        // Beyond the 250 m of parking; beyond the remover's 300 m only where it is to take the vehicle itself.
        const float away = c.farAway && !c.toldEarly ? 320.0f : 260.0f;
        player->Transform().SetPosition(point->Position() + glm::vec3(0.0f, 0.0f, -away));
        if (c.toldEarly) {
            point->SetLostDistant(parked->Transform().Position());
            StepSeconds(2.0f);
        }
        if (!c.farAway || c.toldEarly) Engine::Destroy(parked);
        StepSeconds(2.0f);
        ASSERT_EQ(point->Tank(), nullptr) << "gone";
        EXPECT_EQ(point->Activated(), c.parkedAgain);
        player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        StepSeconds(2.0f);
        EXPECT_EQ(point->Tank() != nullptr, c.parkedAgain) << "parked again when the player is back within 250 m";
        if (point->Tank()) Engine::Destroy(point->Tank());
        StepSeconds(2.0f);
        ASSERT_FALSE(point->Activated());
    }
    EXPECT_EQ(activations[point], 5);
    EXPECT_EQ(deactivations[point], 5);
}

TEST_F(TankSpawnerTest, SpawnVehicleBuildsTheGivenTemplateWhereAsked) {
    MakeSpawner({});
    EXPECT_EQ(spawner->SpawnVehicle({5.0f, 0.0f, 7.0f}, nullptr), nullptr);
    Engine::GameObject* made = spawner->SpawnVehicle({5.0f, 0.0f, 7.0f}, tank);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ActiveInHierarchy());
    EXPECT_EQ(made->Transform().Position(), glm::vec3(5.0f, 0.0f, 7.0f));
    EXPECT_EQ(made->Transform().Parent(), nullptr);
}

}  // namespace
}  // namespace App::AI
