/*
 * Tests what becomes of cars nobody drives: a rolling one is braked to a standstill and put to
 * sleep, and parking spots are filled with cars near the player and emptied once he stays away.
 * The stopper tests count the commands that reach a fixture drive. The spawner tests move a player
 * marker and let time pass, because spots are filled and released by periodic scans. The waits are
 * therefore chosen to fall just before or just after a scan or a timeout.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/CarStopper.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/parking/EmptyCarSpawner.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Vehicles {
namespace {

class CarStopperTest : public Engine::EngineTest {
protected:
    CarStopperTest() {
        Tags::DeclareAll();
        car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
        body = car->GetComponent<Engine::Rigidbody>();
        // Nothing lies under this car, so with gravity it would keep gaining speed and never count
        // as standing.
        body->SetUseGravity(false);
        drive = car->GetComponent<Testing::FixtureDrive>();
        // The stopper is added while the car is off, so it comes to life together with the
        // complete car on the activation below.
        car->GameObject().SetActive(false);
        stopper = car->GameObject().AddComponent<CarStopper>();
        car->GameObject().SetActive(true);
    }

    VehicleComponents* car;
    Engine::Rigidbody* body;
    Testing::FixtureDrive* drive;
    CarStopper* stopper;
};

// Rolling, it is handbraked every frame; slow enough, it gets one neutral command and is put to sleep; then
// it is left alone until someone drives it.
TEST_F(CarStopperTest, ADriverlessCarIsHandbrakedUntilItStandsThenPutToSleepOnce) {
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    Step(3);
    EXPECT_TRUE(stopper->Stopping());
    EXPECT_EQ(drive->moves, 3);
    EXPECT_EQ(drive->lastHandbrake, 1.0f);
    EXPECT_FALSE(stopper->Stoped());

    // Slow enough to count as standing, though not zero: the exact zero checked below is therefore
    // set by the stopper and not left over from here.
    body->SetVelocity({0.0f, 0.0f, 0.05f});
    Step();
    EXPECT_TRUE(stopper->Stoped());
    EXPECT_EQ(drive->lastHandbrake, 0.0f);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(body->IsSleeping());
    const int moves = drive->moves;
    Step(10);
    EXPECT_EQ(drive->moves, moves) << "at rest it is not touched again";

    Engine::GameObject* person = Engine::GameObject::Create("Driver");
    car->driver = &person->Transform();
    // The same 5 m/s as at the start, where it led to three handbrake commands. Now a driver is
    // set, so the count must not move and both flags must fall back to false.
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    Step(3);
    EXPECT_FALSE(stopper->Stopping());
    EXPECT_FALSE(stopper->Stoped());
    EXPECT_EQ(drive->moves, moves);
}

// Without the call to Paralyze this speed would be braked from the first frames on. The two waits
// add up to 4.2 s, so the first check falls inside the four seconds and the second one after them.
TEST_F(CarStopperTest, AParalyzedStopperLeavesARollingCarAloneForFourSeconds) {
    stopper->Paralyze();
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    StepSeconds(3.8f);
    EXPECT_EQ(drive->moves, 0);
    StepSeconds(0.4f);
    EXPECT_GT(drive->moves, 0);
}

// A flat ground, a player marker, the catalogue's common, taxi and sport cars as fixture cars, the spawner
// service and parking spots under an empty-car spawner.
class EmptyCarSpawnerTest : public Engine::EngineTest {
protected:
    EmptyCarSpawnerTest() {
        Tags::DeclareAll();
        for (const char* id : {"Sedan", "Hatchback", "Taxi", "Coupe"}) {
            // All four ids share the same fixture car, so only the name of the spawned object,
            // such as Sedan(Clone), tells a test which entry was picked.
            auto prefab = std::make_shared<Engine::Template>(
                id, [](Engine::GameObject& root) { Testing::BuildFixtureCar(&root); });
            Engine::Resources::RegisterTemplate(std::string("Vehicles/") + id, prefab);
        }
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        // Reaches 500 m each way with its surface at y 0, so the farthest spot used here, at z
        // 250, still has ground under it.
        ground->SetSize({1000.0f, 1.0f, 1000.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsManager>();
        Engine::GameObject::Create("VehicleSpawner")->AddComponent<VehicleSpawner>();
    }

    // Builds the spots and the spawner under an inactive root, so that on activation the spawner
    // finds its spots and its probabilities in place. The spots are appended to spotList, so a
    // test that makes several spawners must clear the list in between.
    EmptyCarSpawner* MakeSpawner(std::initializer_list<glm::vec3> spots,
                                 std::vector<EmptyCarSpawner::ProbabilityData> probability = {}) {
        auto* root = Engine::GameObject::Create("EmptyCarSpawner");
        root->SetActive(false);
        for (const glm::vec3& at : spots) {
            auto* spot = Engine::GameObject::Create("Spot", &root->Transform());
            spot->Transform().SetPosition(at);
            // A quarter turn, so a car that ignored the spot's rotation and stayed at 0 degrees
            // would be noticed.
            spot->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            spotList.push_back(spot->AddComponent<CarSpawnPoint>());
        }
        auto* spawner = root->AddComponent<EmptyCarSpawner>();
        spawner->probability = std::move(probability);
        root->SetActive(true);
        return spawner;
    }

    void PlayerAt(const glm::vec3& at) { player->Transform().SetPosition(at); }

    Engine::GameObject* player;
    std::vector<CarSpawnPoint*> spotList;
};

TEST_F(EmptyCarSpawnerTest, FreeSpotsNearThePlayerGetACarTurnedAsTheSpotAndKeptFromTheDespawner) {
    auto* blocker = Engine::GameObject::Create("ParkedVan");
    blocker->SetLayer(Layers::Impact);
    blocker->Transform().SetPosition({0.0f, 1.0f, 20.0f});
    blocker->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.0f, 5.0f});
    // The player stands at the origin. The spot at 10 m is free, the one at 20 m lies under the
    // van, and the one at 250 m is too far away.
    MakeSpawner({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 250.0f}});
    StepSeconds(2.1f);

    Engine::GameObject* car = spotList[0]->Vehicle();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetComponent<VehicleComponents>(), nullptr);
    EXPECT_LT(glm::distance(car->Transform().Position(), spotList[0]->Position()), 0.1f);
    EXPECT_NEAR(car->Transform().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_FALSE(car->GetComponent<DestroyGameObject>()->IsEnabled());
    EXPECT_EQ(spotList[1]->Vehicle(), nullptr) << "blocked by something on the Impact layer";
    EXPECT_EQ(spotList[2]->Vehicle(), nullptr) << "beyond the spawn distance";

    // Time for a further scan, which must neither replace the car nor add another.
    StepSeconds(2.0f);
    EXPECT_EQ(spotList[0]->Vehicle(), car) << "an occupied spot keeps its car";
}

// The player staying within range keeps the car; 250 m away, the spot lets it go 60 s after the last scan
// that saw him near, and the despawner removes it.
TEST_F(EmptyCarSpawnerTest, ACarIsReleasedOnceThePlayerHasStayedAwayForTheDespawnTime) {
    MakeSpawner({{0.0f, 0.0f, 10.0f}});
    StepSeconds(2.1f);
    // Held as a Ref so that the last check can see the car itself destroyed, not merely forgotten
    // by its spot.
    Engine::Ref<Engine::GameObject> car = spotList[0]->Vehicle();
    ASSERT_TRUE(car);
    // 150 m from the spot. The 70 s wait exceeds the 60 s timeout, so the car survives only
    // because the scans keep seeing the player in range.
    PlayerAt({0.0f, 0.0f, 160.0f});
    StepSeconds(70.0f);
    EXPECT_EQ(spotList[0]->Vehicle(), car.Get()) << "150 m away he is still near";

    PlayerAt({0.0f, 0.0f, 260.0f});
    // 58 s is still short of the 60. The next 4.5 s make it 62.5, which leaves room for the gap
    // between the last scan that saw him and the move.
    StepSeconds(58.0f);
    EXPECT_EQ(spotList[0]->Vehicle(), car.Get());
    StepSeconds(4.5f);
    EXPECT_EQ(spotList[0]->Vehicle(), nullptr);
    EXPECT_FALSE(car) << "released far from the player, the despawner removed it";
}

// The car is placed and the player is gone before the next scan: no scan ever sees him near that spot, yet
// the car is let go after the despawn time instead of being kept for the rest of the scene.
TEST_F(EmptyCarSpawnerTest, ACarPlacedAndNeverSeenInRangeAgainIsReleasedAfterTheTimeout) {
    // 190 m from the player at the origin is still inside the spawn distance. After his move to z
    // -100 he is 290 m away.
    MakeSpawner({{0.0f, 0.0f, 190.0f}});
    StepSeconds(2.05f);
    Engine::Ref<Engine::GameObject> car = spotList[0]->Vehicle();
    ASSERT_TRUE(car);
    PlayerAt({0.0f, 0.0f, -100.0f});
    // Together with the next wait this makes 61 s: the car is kept at 57 and gone at the end,
    // although no scan ever renewed its time.
    StepSeconds(57.0f);
    EXPECT_EQ(spotList[0]->Vehicle(), car.Get());
    StepSeconds(4.0f);
    EXPECT_EQ(spotList[0]->Vehicle(), nullptr);
    EXPECT_FALSE(car);
}

// A list whose thresholds are not reached falls back to common cars just as an empty one does,
// while a type with no catalogue category leaves the spot empty.
TEST_F(EmptyCarSpawnerTest, TheProbabilitiesPickTheCategoryAndAnEmptyListGivesCommonCars) {
    using Type = EmptyCarSpawner::CarType;
    const struct {
        const char* name;
        std::vector<EmptyCarSpawner::ProbabilityData> probability;
        std::vector<std::string> allowed;
    } cases[] = {
        {"empty list", {}, {"Sedan(Clone)", "Hatchback(Clone)"}},
        {"taxis only", {{Type::Taxi, 1.0f}}, {"Taxi(Clone)"}},
        {"no threshold reached", {{Type::Sport, -1.0f}}, {"Sedan(Clone)", "Hatchback(Clone)"}},
        {"a type outside the list", {{static_cast<Type>(9), 1.0f}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spotList.clear();
        // The spots are 5 m apart, so that the cars placed on them do not block one another.
        MakeSpawner({{0.0f, 0.0f, 10.0f}, {5.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}}, c.probability);
        StepSeconds(2.1f);
        for (CarSpawnPoint* spot : spotList) {
            if (c.allowed.empty()) {
                EXPECT_EQ(spot->Vehicle(), nullptr);
                continue;
            }
            ASSERT_NE(spot->Vehicle(), nullptr);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), spot->Vehicle()->Name()), c.allowed.end())
                << spot->Vehicle()->Name();
            // The next case uses the same three places, and a car left behind would block them.
            Engine::DestroyImmediate(spot->Vehicle());
        }
        // The parent of a spot is the spawner's root, so this removes the spawner with all its
        // spots and it cannot fill the places again during the next case.
        Engine::DestroyImmediate(&spotList[0]->Transform().Parent()->GameObject());
    }
}

}  // namespace
}  // namespace App::Vehicles
