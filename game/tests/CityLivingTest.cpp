#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numeric>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "ai/helicopter/SplineCircuit.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/tests/CityPopulation.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerNavigator.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/CarController.h"

namespace App {
namespace {

constexpr float VeryHighQuality = 3.0f;
constexpr int VeryHighPedestrians = 15;
// The AI traffic of the very high level: about 18 cars over the parked ones, a few of them on their way out or in
// at any moment.
constexpr int MinTraffic = 12, MaxTraffic = 24;
// The very high level's distances at which a pedestrian and a vehicle are taken away again.
constexpr float PedestrianReach = 106.0f;
constexpr float TrafficReach = 160.0f;
// How far from the gunman's car the officer on foot is put, at most.
constexpr float OfficerDistance = 25.0f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The game scene at a desktop at the very high graphics level, as an earlier session's options screen saved it.
// Frames run at 30 a second, a phone's pace, which cuts a third of the cost of these five minutes of game time.
class CityLivingTest : public Testing::PlayerTestScene {
protected:
    CityLivingTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        Testing::SaveGraphicQuality(VeryHighQuality);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    }

    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0f); ++frame) world.Step(1.0f / 30.0f);
    }
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0f) && !done(); ++frame) world.Step(1.0f / 30.0f);
        return done();
    }

    // People out in the streets near the player, on foot or riding a street vehicle; not those seated in cars.
    std::vector<Engine::GameObject*> PedestriansNearPlayer() const {
        std::vector<Engine::GameObject*> near;
        for (Engine::GameObject* human : Engine::FindGameObjectsWithTag(Tags::Enemy)) {
            const Engine::GameObject& root = human->Transform().Root().GameObject();
            const bool inStreet = &root == human || root.CompareTag(Tags::Bicycle) ||
                                  root.CompareTag(Tags::Gyroboard) || root.CompareTag(Tags::Skateboard);
            if (inStreet && DistanceToPlayer(*human) < PedestrianReach) near.push_back(human);
        }
        return near;
    }

    // Vehicles driven by the city's AI near the player.
    int TrafficNearPlayer() const {
        int count = 0;
        for (Vehicles::VehicleComponents* vehicle : Engine::FindObjectsOfType<Vehicles::VehicleComponents>())
            if (vehicle->vehicleModesHandler && vehicle->vehicleModesHandler->Mode() == Vehicles::VehicleMode::AI &&
                FlatDistance(vehicle->Transform().Position(), player->Transform().Position()) < TrafficReach)
                ++count;
        return count;
    }

    // Every NPC human of the scene, pooled or out: the pools are all there is, so this never grows.
    static int HumansMade() { return static_cast<int>(Engine::FindObjectsOfType<AI::Resetor>(true).size()); }

    // The vehicle of the mode nearest to a point, of those with a door handle, and of those with that component.
    template <class Part>
    static Vehicles::VehicleComponents* VehicleNear(const glm::vec3& at, Vehicles::VehicleMode mode) {
        Vehicles::VehicleComponents* nearest = nullptr;
        float best = 0.0f;
        for (Vehicles::VehicleComponents* vehicle : Engine::FindObjectsOfType<Vehicles::VehicleComponents>())
            if (vehicle->handleTrigger && vehicle->vehicleModesHandler &&
                vehicle->vehicleModesHandler->Mode() == mode && vehicle->GetComponentInChildren<Part>() &&
                (!nearest || FlatDistance(vehicle->Transform().Position(), at) < best)) {
                nearest = vehicle;
                best = FlatDistance(vehicle->Transform().Position(), at);
            }
        return nearest;
    }

    // The living pedestrians, walkers and riders, nearest to the player first.
    std::vector<Engine::GameObject*> NearestAlive(std::size_t count) const {
        std::vector<Engine::GameObject*> alive;
        for (Engine::GameObject* human : PedestriansNearPlayer())
            if (!human->GetComponent<Health>()->Dead()) alive.push_back(human);
        std::sort(alive.begin(), alive.end(), [this](Engine::GameObject* a, Engine::GameObject* b) {
            return DistanceToPlayer(*a) < DistanceToPlayer(*b);
        });
        alive.resize(std::min(count, alive.size()));
        return alive;
    }

    float DistanceToPlayer(const Engine::GameObject& other) const {
        return FlatDistance(other.Transform().Position(), player->Transform().Position());
    }

    Engine::GameObject* player = nullptr;
    Player::CrimeManager* crime = nullptr;
    GUI::PanelsManager* panels = nullptr;
};

// The player's rounds: the pavement corners of the blocks round the park and the middles between them.
const glm::vec3 Rounds[] = {{35.5f, 0.0f, 35.5f},   {0.0f, 0.0f, 35.5f},   {-35.5f, 0.0f, 35.5f},
                            {-35.5f, 0.0f, 0.0f},   {-35.5f, 0.0f, -35.5f}, {0.0f, 0.0f, -35.5f},
                            {35.5f, 0.0f, -35.5f},  {35.5f, 0.0f, 0.0f}};

// Three minutes of rounds on foot, the navigator walking him from corner to corner: the streets keep their
// people and their traffic around him, and no human or vehicle piles up. Then he takes the parked car nearest
// to him, an officer on foot near it, and guns down the people around him; the police come, drag him out and
// arrest him, and he wakes at the police station with no stars.
TEST_F(CityLivingTest, TheCityKeepsItsPeopleAndTrafficAroundTheWalkerAndThePoliceBustAGunman) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(crime, nullptr);
    constexpr float Leg = 20.0f, Every = 5.0f, WarmUp = 30.0f, RoundsTime = 180.0f;
    auto* navigator = player->GetComponent<Player::PlayerNavigator>();
    Engine::Transform& waypoint = Engine::GameObject::Create("Waypoint")->Transform();
    const int humansMade = HumansMade();
    std::size_t settledObjects = 0, mostObjects = 0;
    std::vector<int> pedestrians;
    std::ostringstream log;
    for (float time = 0.0f; time < RoundsTime; time += Every) {
        if (std::fmod(time, Leg) == 0.0f) {
            waypoint.SetPosition(Rounds[static_cast<std::size_t>(time / Leg) % std::size(Rounds)]);
            navigator->NavigateTo(&waypoint);
        }
        Play(Every);
        if (time + Every < WarmUp) continue;
        pedestrians.push_back(static_cast<int>(PedestriansNearPlayer().size()));
        const int traffic = TrafficNearPlayer();
        log << time + Every << " s: " << pedestrians.back() << " people, " << traffic << " vehicles, "
            << world.Objects().size() << " objects\n";
        EXPECT_LE(pedestrians.back(), VeryHighPedestrians);
        EXPECT_GE(traffic, MinTraffic);
        EXPECT_LE(traffic, MaxTraffic);
        if (!settledObjects) settledObjects = world.Objects().size();
        mostObjects = std::max(mostObjects, world.Objects().size());
    }
    SCOPED_TRACE(log.str());
    // People come and go (a rider far off, one run over, the next one placed 0.4 s later): near, not exact.
    EXPECT_GE(*std::min_element(pedestrians.begin(), pedestrians.end()), VeryHighPedestrians * 3 / 5);
    const int total = std::accumulate(pedestrians.begin(), pedestrians.end(), 0);
    EXPECT_GE(total, static_cast<int>(pedestrians.size()) * VeryHighPedestrians * 4 / 5);
    EXPECT_EQ(HumansMade(), humansMade);
    EXPECT_LT(mostObjects, settledObjects + settledObjects / 25) << "the scene keeps growing";
    EXPECT_GT(glm::distance(player->Transform().Position(), glm::vec3(0.0f)), 20.0f) << "the player stood still";

    // This round looks at the police alone: the helicopters that circle over a wanted player stay home.
    for (AI::SplineCircuit* circuit : Engine::FindObjectsOfType<AI::SplineCircuit>(true)) circuit->SetEnabled(false);
    // The parked car nearest to him, and an officer on foot put on the pavement near it, as the pedestrian
    // spawner puts one among every six people: the arrest must not wait on where the patrols happen to drive.
    Vehicles::VehicleComponents* car =
        VehicleNear<Vehicles::CarController>(player->Transform().Position(), Vehicles::VehicleMode::Empty);
    ASSERT_NE(car, nullptr);
    auto* spawner = Engine::FindObjectOfType<AI::HumanSpawner>();
    ASSERT_NE(spawner, nullptr);
    const glm::vec3 carAt = car->Transform().Position();
    glm::vec3 beat{0.0f};
    ASSERT_TRUE(spawner->TryFindPosition(beat, &carAt, Engine::NavMeshAreas::AllAreas,
                                         OfficerDistance - static_cast<float>(spawner->MaxDistance()),
                                         false, true));
    ASSERT_NE(spawner->Spawn(AI::EnemyType::Police, beat, true, true), nullptr);
    auto* driver = player->GetComponent<Vehicles::CarDriver>();
    // A step out from the driver's door.
    player->Transform().SetPosition(car->handleTrigger->Position() - car->Transform().Right() * 1.5f +
                                    glm::vec3(0.0f, 0.1f, 0.0f));
    Play(0.5f);
    TapKey(Engine::KeyCode::F);
    // Into that car or whichever car the Vehicle key found nearer.
    ASSERT_TRUE(PlayUntil([&] { return driver->SittingInVehicle(); }, 25.0f)) << "not seated";
    // Shots from the car at the people nearest, walkers or riders, one a second until the stars reach three:
    // each victim's aggression tracker reports the killing. (Three stars and no more: full stars would send a
    // war vehicle, which this round leaves out too.)
    for (int round = 0; round < 20 && crime->StarCount() < 3; ++round) {
        for (Engine::GameObject* human : NearestAlive(1))
            human->GetComponent<Health>()->ApplyDamage(100000.0f, DamageTypes::Shot, player);
        Play(1.0f);
    }
    ASSERT_GE(crime->StarCount(), 3);
    ASSERT_TRUE(PlayUntil([&] { return crime->Busted(); }, 110.0f)) << "no officer arrested him";
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Busted));
    ASSERT_TRUE(PlayUntil([&] { return !crime->Busted(); }, 3.5f)) << "not respawned";
    EXPECT_LT(FlatDistance(player->Transform().Position(),
                           Engine::FindWithTag(Tags::PoliceSpawnPosition)->Transform().Position()),
              1.0f);
    EXPECT_EQ(crime->StarCount(), 0);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_FALSE(driver->SittingInVehicle());
}

}  // namespace
}  // namespace App
