/*
 * These tests check how the city's spawners fill the streets at the highest graphics level the
 * file uses. The fixture saves that level, loads the scene and keeps the player and the pedestrian
 * spawner for the tests. One test walks the player round the blocks and samples how many people
 * are near him, another sends a rider home and follows what becomes of his vehicle, and the last
 * puts a motorbike into a traffic lane and checks its rider and its course. All of them let the
 * world run for some seconds, since people and vehicles need time to appear and move.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "ai/perception/AIScanner.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/tests/CityPopulation.h"
#include "game/tests/CityTraffic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerNavigator.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/emergency/PoliceCarAI.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App {
namespace {

constexpr float VeryHighQuality = 3.0f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The game scene at the very high graphics level, saved as the options screen saves it.
class CityPopulationTest : public Testing::PlayerTestScene {
protected:
    CityPopulationTest() : PlayerTestScene(false) {
        // Saved before the scene is loaded, because the setting is stored for the scene loaded
        // next.
        Testing::SaveGraphicQuality(VeryHighQuality);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        spawner = ServiceLocator::Get<AI::HumanSpawner>();
    }

    // People out in the streets within reach, on foot or riding; not those seated in cars.
    std::vector<Engine::GameObject*> PeopleAround(float reach) const {
        std::vector<Engine::GameObject*> people;
        for (Engine::GameObject* human : Engine::FindGameObjectsWithTag(Tags::Enemy)) {
            if (!human->GetComponent<AI::Resetor>()) continue;
            const Engine::GameObject& root = human->Transform().Root().GameObject();
            // A walker is his own root and a rider's root is his street vehicle. Anyone under
            // another root, such as a car, is left out, so a parent on a person in the result
            // means he is riding.
            const bool out = &root == human || root.CompareTag(Tags::Bicycle) || root.CompareTag(Tags::Gyroboard) ||
                             root.CompareTag(Tags::Skateboard);
            if (out && FlatDistance(human->Transform().Position(), player->Transform().Position()) < reach)
                people.push_back(human);
        }
        return people;
    }

    Engine::GameObject* player = nullptr;
    AI::HumanSpawner* spawner = nullptr;
};

TEST_F(CityPopulationTest, PedestriansKeepNearTheQualityCountAroundAPlayerWalkingTheBlocks) {
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->MaxHumanCount(), 15);
    EXPECT_EQ(spawner->MaxDistance(), 60);
    // From the park's north-east corner west along the road north of the park, then south down its west side.
    const glm::vec3 route[] = {{35.5f, 0.0f, 35.5f}, {-35.5f, 0.0f, 35.5f}, {-35.5f, 0.0f, -35.5f}};
    auto* navigator = player->GetComponent<Player::PlayerNavigator>();
    ASSERT_NE(navigator, nullptr);
    Engine::Transform& waypoint = Engine::GameObject::Create("Waypoint")->Transform();
    // Placed one every 0.4 s, the first fifteen are out in six seconds; later on the count holds while the
    // despawner takes back those the player leaves behind.
    StepSeconds(8.0f);
    // The reach is twice the spawner's distance, 2 * 60 = 120, so people the player has left
    // behind but who are not yet taken back are counted too.
    std::vector<Engine::GameObject*> first = PeopleAround(2.0f * static_cast<float>(spawner->MaxDistance()));
    EXPECT_GE(first.size(), 12u);
    // The extremes start beyond any expected count, so the first sample replaces both. Newcomers
    // and riders count sightings, not persons: someone seen in three samples adds three, which is
    // enough for checks that only ask for more than zero.
    int newcomers = 0, fewest = 100, most = 0, riders = 0;
    for (const glm::vec3& corner : route) {
        waypoint.SetPosition(corner);
        navigator->NavigateTo(&waypoint);
        // Three samples of five seconds give each corner 15 seconds, and the route 45 seconds and
        // nine samples in all. The next corner is set when the time is up, whether or not the
        // player has reached the last one.
        for (int sample = 0; sample < 3; ++sample) {
            StepSeconds(5.0f);
            const std::vector<Engine::GameObject*> people = PeopleAround(2.0f * static_cast<float>(spawner->MaxDistance()));
            fewest = std::min(fewest, static_cast<int>(people.size()));
            most = std::max(most, static_cast<int>(people.size()));
            for (Engine::GameObject* human : people) {
                if (std::find(first.begin(), first.end(), human) == first.end()) ++newcomers;
                if (human->Transform().Parent()) ++riders;
            }
        }
    }
    EXPECT_GT(FlatDistance(player->Transform().Position(), glm::vec3(0.0f)), 20.0f) << "the player got about";
    EXPECT_GE(fewest, 8) << "the streets stay filled";
    // The count is taken every 2.3 s, so a few more may be placed before it catches those the despawner took.
    EXPECT_LE(most, spawner->MaxHumanCount() + 3);
    EXPECT_GT(newcomers, 0) << "people met on the way, not only those placed at the start";
    EXPECT_GT(riders, 0) << "some on bicycles, gyroboards or skateboards";
}

TEST_F(CityPopulationTest, ARiderSentHomeTakesHisStreetVehicleWithHim) {
    Engine::GameObject* rider = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The reach of 1000 takes in riders far from the player as well. The loop does not
            // stop at the first, so the last rider found is the one used.
            for (Engine::GameObject* human : PeopleAround(1000.0f))
                if (human->Transform().Parent()) rider = human;
            return rider != nullptr;
        },
        20.0f));
    // A reference and not a raw pointer, as the vehicle is expected to be destroyed below and only
    // the reference can then be tested. The rider goes back to his pool instead, so his plain
    // pointer can still be read.
    Engine::Ref<Engine::GameObject> vehicle = &rider->Transform().Root().GameObject();
    auto* hub = vehicle->GetComponent<Vehicles::VehicleComponents>();
    ASSERT_NE(hub, nullptr);
    // The link has to hold both ways: the rider's root is the vehicle, and the vehicle names him
    // as its driver.
    EXPECT_EQ(hub->driver.Get(), &rider->Transform());
    StepSeconds(2.0f);
    EXPECT_EQ(&rider->Transform().Root().GameObject(), vehicle.Get()) << "still riding";
    spawner->Despawn(*rider);
    Step();
    EXPECT_FALSE(vehicle) << "the vehicle went with him";
    EXPECT_FALSE(rider->ActiveInHierarchy()) << "back in his pool";
}

TEST_F(CityPopulationTest, AMotorbikePutIntoTrafficRidesItsLaneWithACivilianAndNoPoliceWork) {
    auto* traffic = Engine::FindObjectOfType<Vehicles::VehicleSpawner>();
    auto* roads = Engine::FindObjectOfType<Vehicles::RoadsContainer>();
    auto bike = Engine::FindObjectOfType<PrefabsManager>()->GetRandomVehicle(VehicleCategory::Motorbike);
    ASSERT_TRUE(traffic && roads && bike);
    Vehicles::TrafficRoute& lane = *Testing::StreetLanes(*roads).front();
    Vehicles::RoadSegment* segment = nullptr;
    // A point 30 percent along the road; the call also fills in the segment that lies there, which
    // the next line needs for its direction.
    const glm::vec3 at = lane.GetPosition(lane.road->Length() * 0.3f, segment);
    // A lane may run along its segment's forward axis or against it, so the sign turns the axis
    // into the direction of travel. The bike is placed facing that way, and its progress is
    // measured along it.
    const glm::vec3 travel = segment->Transform().Forward() * (lane.IsPositive() ? 1.0f : -1.0f);
    Engine::GameObject* placed = traffic->SpawnAIVehicle(*bike, at, Engine::Mathf::LookRotation(travel));
    ASSERT_NE(placed, nullptr);
    auto* hub = placed->GetComponent<Vehicles::VehicleComponents>();
    ASSERT_NE(hub->driver.Get(), nullptr);
    Engine::GameObject& rider = hub->driver->GameObject();
    // The rider must be one of the civilian pool's own people, not someone made for the bike or
    // taken from the police.
    EXPECT_TRUE(ServiceLocator::Get<AI::EnemyPooler>()->CivilPooler()->OwningItem(rider.GetComponent<AI::Resetor>()));
    EXPECT_TRUE(rider.GetComponent<SpecialVehicles::BikeDriver>()->Running());
    // The bike does carry the police driving and the scanner among its children; for a civilian
    // rider both must be switched off.
    EXPECT_FALSE(placed->GetComponentInChildren<Vehicles::PoliceCarAI>(true)->Enabled());
    EXPECT_FALSE(placed->GetComponentInChildren<AI::AIScanner>(true)->Enabled());
    StepSeconds(6.0f);
    const glm::vec3 moved = placed->Transform().Position() - at;
    // The dot product counts only progress along the lane: 12 forward and 3 sideways gives 12,
    // while riding the wrong way gives a negative number.
    EXPECT_GT(glm::dot(moved, travel), 10.0f) << "off along its lane";
    // The height of the bike's up axis is the cosine of its tilt, so 0.8 allows a lean of about 37
    // degrees.
    EXPECT_GT(placed->Transform().Up().y, 0.8f) << "upright";
}

}  // namespace
}  // namespace App
