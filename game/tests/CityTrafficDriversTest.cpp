/*
 * Runs the city's traffic and checks who sits in its vehicles, along with the places and cars
 * prepared for fires. The fixture loads the game scene and keeps the human pools and the vehicle
 * spawner; its helpers list the AI-driven cars and tell which pool each driver must belong to. The
 * first two tests step the world until traffic has appeared and compare cars with pools, while the
 * last two call the roads and the spawner directly. Car lists hold plain pointers and are fetched
 * anew after the world has been stepped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/emergency/PoliceCarAI.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/parking/VehicleSpawner.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App {
namespace {

using Vehicles::RoadSegment;
using Vehicles::TrafficRoute;
using Vehicles::VehicleComponents;

// The game scene with the player standing in the park; its traffic spawner starts 5 s in.
class CityTrafficDriversTest : public Testing::PlayerTestScene {
protected:
    // A single step keeps the fixture short of the time when traffic starts, so a test can still
    // empty a pool before any driver is taken from it.
    CityTrafficDriversTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        pools = ServiceLocator::Get<AI::EnemyPooler>();
        spawner = Engine::FindObjectOfType<Vehicles::VehicleSpawner>();
    }

    static std::vector<VehicleComponents*> AICars() {
        std::vector<VehicleComponents*> cars;
        // The tag alone is not enough: parked cars and cars in other modes carry no traffic
        // driver, so a vehicle counts only with its component hub and a mode handler set to AI.
        for (Engine::GameObject* object : Engine::FindGameObjectsWithTag(Tags::Vehicle))
            if (auto* hub = object->GetComponent<VehicleComponents>();
                hub && hub->vehicleModesHandler && hub->vehicleModesHandler->Mode() == Vehicles::VehicleMode::AI)
                cars.push_back(hub);
        return cars;
    }

    // The pool a car's driver must come from: officers drive police cars and the motorbikes that kept their
    // police work, paramedics ambulances.
    AI::HumanPooler* PoolFor(const VehicleComponents& car) const {
        // Names are matched by their beginning, so a suffix added to a spawned copy does no harm.
        const std::string& name = car.GameObject().Name();
        if (name.starts_with("PoliceSedan")) return pools->PolicePooler();
        // A motorbike can carry the police component switched off, and then it falls through to
        // the civilians like an ordinary car.
        if (const auto* police = car.GetComponent<Vehicles::PoliceCarAI>();
            car.type == VehicleType::Bike && police && police->Enabled())
            return pools->PolicePooler();
        if (name.starts_with("Ambulance")) return pools->RescuerPooler();
        return pools->CivilPooler();
    }

    // Gives null both for an empty seat and for a driver without a Resetor, so callers can treat
    // the two alike.
    static AI::Resetor* DriverOf(const VehicleComponents& car) {
        return car.driver ? car.driver->GetComponent<AI::Resetor>() : nullptr;
    }

    AI::EnemyPooler* pools = nullptr;
    Vehicles::VehicleSpawner* spawner = nullptr;
};

TEST_F(CityTrafficDriversTest, EveryTrafficCarIsDrivenByAHumanOfItsKindAndTheRestStayPooled) {
    ASSERT_NE(pools, nullptr);
    // Traffic starts at 5 seconds, which leaves about 20 for cars to appear.
    StepSeconds(25.0f);
    const std::vector<VehicleComponents*> cars = AICars();
    ASSERT_GE(cars.size(), 3u);
    for (VehicleComponents* car : cars) {
        SCOPED_TRACE(car->GameObject().Name());
        AI::Resetor* driver = DriverOf(*car);
        ASSERT_NE(driver, nullptr) << "nobody at the wheel";
        // Ownership is asked for and not presence, because a human at the wheel still belongs to
        // its pool while being out of it.
        EXPECT_TRUE(PoolFor(*car)->OwningItem(driver));
        EXPECT_TRUE(driver->Transform().IsChildOf(car->Transform())) << "seated, not standing by";
        EXPECT_TRUE(driver->GameObject().ActiveInHierarchy());
    }
    // Nobody is lost: each pooled human is either in its pool, hidden, at the wheel of one of the cars, or out
    // in the streets on foot or on a street vehicle.
    for (AI::HumanPooler* pool : {pools->CivilPooler(), pools->PolicePooler(), pools->RescuerPooler()}) {
        ASSERT_NE(pool, nullptr);
        int driving = 0;
        for (VehicleComponents* car : cars) driving += pool->OwningItem(DriverOf(*car)) ? 1 : 0;
        int outInTheStreets = 0;
        for (AI::Resetor* human : pool->AllItems()) {
            // A human without a parent is on foot. One seated in a vehicle has that vehicle as its
            // root, and the helper component marks the street vehicles, which are not in the list
            // of cars.
            const auto* ridden = human->Transform().Root().GetComponent<VehicleComponents>();
            if (!human->Transform().Parent() || (ridden && ridden->streetVehicleModesHelper)) ++outInTheStreets;
        }
        // If a pool owns 10 humans, with 3 driving and 1 on foot, exactly 6 must be waiting in it.
        // A human lost on the way, or handed back twice, would upset the sum.
        EXPECT_EQ(pool->Count() + driving + outInTheStreets, static_cast<int>(pool->AllItems().size()))
            << pool->GameObject().Name();
        for (AI::Resetor* human : pool->AllItems()) {
            if (human->Transform().Parent() == pool->ParentForUnused()) {
                EXPECT_FALSE(human->GameObject().ActiveInHierarchy());
            }
        }
    }
}

// A roll whose driver the pools cannot give does nothing: with every civilian taken, only police cars and
// ambulances join the traffic, driven by officers and paramedics.
TEST_F(CityTrafficDriversTest, WithNoCivilianLeftOnlyPoliceCarsAndAmbulancesJoinTheTraffic) {
    ASSERT_NE(pools, nullptr);
    std::vector<AI::Resetor*> taken;
    // Pops until the pool gives null. The humans are hidden and not returned, so the civilians
    // stay used up for the rest of the test.
    while (AI::Resetor* human = pools->Pop(AI::EnemyType::Civil)) {
        human->GameObject().SetActive(false);
        taken.push_back(human);
    }
    ASSERT_FALSE(taken.empty());
    // Once seen, a kind stays noted, because the first car may have left the traffic before the
    // other kind turns up. On a timeout the message prints both flags and so tells which kind was
    // missing.
    bool police = false, ambulance = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (VehicleComponents* car : AICars()) {
                police = police || PoolFor(*car) == pools->PolicePooler();
                ambulance = ambulance || PoolFor(*car) == pools->RescuerPooler();
            }
            return police && ambulance;
        },
        90.0f))
        << "police car " << police << ", ambulance " << ambulance;
    // The wait ends as soon as both kinds have been seen, so the cars on the road at that moment
    // are listed again and each is checked for its driver.
    for (VehicleComponents* car : AICars()) {
        SCOPED_TRACE(car->GameObject().Name());
        EXPECT_NE(PoolFor(*car), pools->CivilPooler()) << "a civilian's car came without a civilian";
        ASSERT_NE(DriverOf(*car), nullptr);
        EXPECT_TRUE(PoolFor(*car)->OwningItem(DriverOf(*car)));
    }
    // A roll must be given up before a car is set up without a driver, so even a logged complaint
    // about a missing one fails the test.
    for (const Engine::LogEntry& entry : logs.Entries())
        EXPECT_EQ(entry.message.find("No driver"), std::string::npos) << "the roll went on without a driver";
}

// Where the fire-truck job will find its fire: a lane position away from the player, facing the lane's way.
TEST_F(CityTrafficDriversTest, TheRoadsOfferBurningCarPlacesOnLanesAwayFromThePlayer) {
    auto* roads = Engine::FindObjectOfType<Vehicles::RoadsContainer>();
    ASSERT_NE(roads, nullptr);
    constexpr float minDistance = 60.0f;
    const glm::vec3 origin{0.0f};
    // The rules are checked on twenty results. The outputs are declared inside the loop so that no
    // call can pass on values left by the one before.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        RoadSegment* segment = nullptr;
        TrafficRoute* route = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(roads->GetCarInFirePosition(origin, minDistance, segment, route, position, rotation));
        ASSERT_NE(segment, nullptr);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->road.Get(), segment->road.Get());
        // The distance from the player is measured to the middle of the segment and not to the
        // lane. A segment from z = 80 to z = 120 has its middle at 100; with its right along x and
        // a lane offset of 3, the place is (3, 0, 100).
        const glm::vec3 middle = (segment->Transform().Position() + segment->GetEndPosition()) * 0.5f;
        EXPECT_GT(glm::distance(middle, origin), minDistance);
        EXPECT_LT(glm::distance(position, middle + segment->Transform().Right() * route->offset), 1e-3f);
        // Lanes with a positive direction run along the segment's forward axis, the others against
        // it.
        const glm::vec3 travel = segment->Transform().Forward() * (route->IsPositive() ? 1.0f : -1.0f);
        // A dot product above 0.999 allows a deviation of about 2.5 degrees.
        EXPECT_GT(glm::dot(rotation * glm::vec3(0.0f, 0.0f, 1.0f), travel), 0.999f) << "faces its lane's way";
    }

    RoadSegment* segment = nullptr;
    TrafficRoute* route = nullptr;
    // Position and rotation start from values that are neither zero nor the identity, so the
    // checks below prove that a failed search resets them. The quaternion takes w first, which
    // makes this one a half turn about y.
    glm::vec3 position{1.0f};
    glm::quat rotation{0.0f, 0.0f, 1.0f, 0.0f};
    EXPECT_FALSE(roads->GetCarInFirePosition(origin, 10000.0f, segment, route, position, rotation));
    EXPECT_EQ(segment, nullptr);
    EXPECT_EQ(route, nullptr);
    EXPECT_EQ(position, glm::vec3(0.0f));
    EXPECT_EQ(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CityTrafficDriversTest, ABurningCarStandsOnItsLaneWithNobodyInItOutOfTheDistanceDespawnersReach) {
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->SpawnCarInFire(glm::vec3(0.0f), 10000.0f), nullptr) << "no lane that far";

    // Held through a Ref because the world is stepped for five seconds below, and the car's
    // survival is checked before it is used again.
    const Engine::Ref<Engine::GameObject> car(spawner->SpawnCarInFire(glm::vec3(0.0f), 60.0f));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->Transform().Parent(), nullptr);
    EXPECT_TRUE(car->ActiveInHierarchy());
    auto* hub = car->GetComponent<VehicleComponents>();
    EXPECT_EQ(hub->driver.Get(), nullptr);
    // In AI mode the car would count as traffic, which needs a driver.
    EXPECT_NE(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::AI);
    auto* seeker = car->GetComponentInChildren<Vehicles::RoadSeeker>(true);
    ASSERT_NE(seeker->Route(), nullptr) << "connected to its lane";
    RoadSegment* segment = nullptr;
    // The car must stand within half a unit of the lane its seeker is connected to, so a
    // connection to some other lane fails here.
    EXPECT_LT(glm::distance(seeker->Route()->GetClosestPosition(car->Transform().Position(), segment),
                            car->Transform().Position()),
              0.5f);
    auto* health = car->GetComponent<Health>();
    // The car starts with half of its health, not at full strength and not yet destroyed.
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), health->MaxHealth() / 2.0f);
    // While this component is off it cannot remove the car for being far from the player, and at
    // 60 or more away the car has to last until the player arrives.
    EXPECT_FALSE(car->GetComponent<Vehicles::DestroyGameObject>()->Enabled());

    const glm::vec3 placed = car->Transform().Position();
    StepSeconds(5.0f);
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->GetComponent<Vehicles::VehicleExplosion>()->IsInFire()) << "its engine burns";
    // Nobody drives it, so a shift of a unit or more would mean that it rolled off or was pushed
    // out of its place.
    EXPECT_LT(glm::distance(car->Transform().Position(), placed), 1.0f) << "it stays where it burns";
}

}  // namespace
}  // namespace App
