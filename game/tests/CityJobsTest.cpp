/*
 * Plays a taxi job and a police job from boarding to payment and checks the mission text, the
 * minimap target and the money on the way. The fixture waits until the parked cars are placed; a
 * test then takes a vehicle by the name of its parking, seats the player and waits for the mission
 * whose key the vehicle's dispatcher gives. The drive itself is replaced by setting the car down
 * at the job's spot, and the destruction by direct damage. Money is read just before the paying
 * event and compared after it.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/catalogues/VehiclePrefabId.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/health/Health.h"
#include "gui/minimap/MiniMap.h"
#include "gui/missions/MissionLabel.h"
#include "gui/missions/MissionManager.h"
#include "gui/missions/MissionTimeLabel.h"
#include "gui/objectives/CrimeObjectives.h"
#include "gui/objectives/ObjectiveDestroyVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/kit/KitLabel.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/jobs/PoliceCarDispatching.h"
#include "vehicles/jobs/TaxiDispatching.h"
#include "vehicles/jobs/TaxiSpot.h"
#include "vehicles/jobs/TaxiSpots.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App {
namespace {

// The game scene at a desktop, the parked cars placed by the first scan.
class CityJobsTest : public Testing::PlayerTestScene {
protected:
    // Keyboard mode is set before the scene loads because GetIn boards with a key. The services
    // are looked up last, once the scene has had time to provide them.
    CityJobsTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(2.5f);
        player = Engine::FindWithTag(Tags::Player);
        missions = ServiceLocator::Get<GUI::MissionManager>();
        spots = ServiceLocator::Get<Vehicles::TaxiSpots>();
    }

    // The vehicle of a job's own parking spot.
    static Engine::GameObject* Parked(const char* parkingName) {
        // A missing parking, a parking without a spawn point and an empty spot all give null, so
        // callers assert the result before using it.
        const Engine::GameObject* parking = Engine::FindObject(parkingName);
        const auto* spot = parking ? parking->GetComponentInChildren<Vehicles::CarSpawnPoint>() : nullptr;
        return spot ? spot->Vehicle() : nullptr;
    }

    // From a few steps off its door into the driver's seat.
    bool GetIn(Vehicles::VehicleComponents& hub) {
        // The offset is along the world's axes, whichever way the car faces. The player has to
        // walk to the door from there, hence the long limit; false means he never sat down.
        player->Transform().SetPosition(hub.handleTrigger->Position() + glm::vec3(-3.0f, 0.1f, -2.0f));
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        auto* driver = player->GetComponent<Vehicles::CarDriver>();
        return StepUntil([&] { return driver->SittingInVehicle(); }, 25.0f);
    }

    // Brought to a stop on the road before the place, its passenger door toward it.
    void StopBeside(Engine::GameObject& car, const Vehicles::TaxiSpot& place) {
        const Engine::Transform& at = place.Transform();
        // The car stands across the spot's forward direction. For a spot at yaw 0 it is set 4.5 m
        // along +z and heads at yaw 90, so one side faces the waiting customer.
        const float yaw = at.EulerAngles().y + 90.0f;
        car.Transform().SetPositionAndRotation(at.Position() + at.Forward() * 4.5f + glm::vec3(0.0f, 0.2f, 0.0f),
                                               Engine::Mathf::Euler(0.0f, yaw, 0.0f));
        auto* body = car.GetComponent<Engine::Rigidbody>();
        // Moving the transform does not stop the body; speed left from before would carry the car
        // away from the spot.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }

    std::string Shown() const { return FindLabel<GUI::MissionLabel>()->Text(); }
    template <class T>
    T* FindLabel() const {
        // Inactive children are included, so a label can be read even while it is hidden.
        return Engine::FindObject("MissionText")->GetComponentInChildren<T>(true);
    }
    // The player's money is the score field of his save, so a payment shows up here.
    int Money() const { return ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().score; }

    Engine::GameObject* player = nullptr;
    GUI::MissionManager* missions = nullptr;
    Vehicles::TaxiSpots* spots = nullptr;
};

TEST_F(CityJobsTest, TheJobVehiclesStandParkedWithTheirJobs) {
    const struct {
        const char* parking;
        const char* id;
        bool passengers;
    } cases[] = {{"TaxiParking", "Taxi", true}, {"BusParking", "Bus", true}, {"PoliceParking", "PoliceSedan", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parking);
        const Engine::GameObject* vehicle = Parked(c.parking);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->GetComponent<VehiclePrefabId>()->tid, c.id);
        // The one flag decides both checks: a passenger vehicle must have the taxi dispatcher and
        // no police one, and the police car the reverse.
        EXPECT_EQ(vehicle->GetComponent<Vehicles::TaxiDispatching>() != nullptr, c.passengers);
        EXPECT_EQ(vehicle->GetComponent<Vehicles::PoliceCarDispatching>() != nullptr, !c.passengers);
    }
    // The bus runs on the same dispatcher as the taxi and differs by its type.
    EXPECT_EQ(Parked("BusParking")->GetComponent<Vehicles::TaxiDispatching>()->type, Vehicles::TaxiType::Bus);
}

TEST_F(CityJobsTest, ThePlayerTakesATaxiJobDrivesTheCustomerToTheDestinationAndIsPaid) {
    Engine::GameObject* taxi = Parked("TaxiParking");
    ASSERT_NE(taxi, nullptr);
    ASSERT_EQ(taxi->GetComponent<VehiclePrefabId>()->tid, "Taxi");
    auto* hub = taxi->GetComponent<Vehicles::VehicleComponents>();
    auto* job = taxi->GetComponent<Vehicles::TaxiDispatching>();
    ASSERT_TRUE(GetIn(*hub));

    // The job starts some time after he sits down, so the mission is awaited, not read at once.
    ASSERT_TRUE(StepUntil([&] { return missions->CompareMission(job->MissionKey()); }, 5.0f));
    EXPECT_EQ(Shown(), LocalizationManager::Instance().GetText(5013));
    // Long enough for the HUD to update, short enough for the countdown still to read its full two
    // minutes.
    StepSeconds(0.1f);
    const Engine::GameObject& countdown = FindLabel<GUI::MissionTimeLabel>()->GameObject();
    EXPECT_TRUE(countdown.ActiveInHierarchy()) << "the vehicle's screen keeps the job's HUD";
    EXPECT_EQ(countdown.GetComponent<Engine::KitLabel>()->Text(), "02:00");
    // Kept for the whole ride, because TargetSpot() returns the destination once the customer is
    // aboard.
    const Vehicles::TaxiSpot* pickUp = spots->TargetSpot();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_GT(glm::distance(pickUp->Position(), player->Transform().Position()), 100.0f);
    EXPECT_EQ(ServiceLocator::Get<GUI::MiniMap>()->JobTargetType(), GUI::TargetCursorType::Taxi);
    EXPECT_EQ(ServiceLocator::Get<GUI::MiniMap>()->Target(), pickUp->Position());

    StopBeside(*taxi, *pickUp);
    ASSERT_TRUE(StepUntil([&] { return hub->passenger != nullptr; }, 40.0f)) << "the customer did not get in";
    // The passenger is set before the target changes, so the change gets a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return spots->TargetIsDestination(); }, 3.0f));
    EXPECT_EQ(Shown(), LocalizationManager::Instance().GetText(5011));
    const Vehicles::TaxiSpot* destination = spots->TargetSpot();
    // The pay depends on the straight line between the two spots, not on the way driven, so moving
    // the car directly does not alter it.
    const int pay = Vehicles::TaxiDispatching::Reward(glm::distance(pickUp->Position(), destination->Position()));
    EXPECT_EQ(missions->GetRewards(), pay);

    const int before = Money();
    StopBeside(*taxi, *destination);
    // The job is over when its key is no longer the current mission. The money and the text are
    // read right then, before another mission can replace them.
    ASSERT_TRUE(StepUntil([&] { return !missions->CompareMission(job->MissionKey()); }, 20.0f));
    EXPECT_EQ(Money(), before + pay);
    EXPECT_EQ(Shown(), LocalizationManager::Instance().GetText(GUI::MissionManager::SuccessTextId));
    // The customer gets out only after the payment, which is why this is awaited separately.
    EXPECT_TRUE(StepUntil([&] { return hub->passenger == nullptr; }, 10.0f)) << "the customer stayed aboard";
}

// The police car before the police station: its job is to destroy a car, which pays the pool's reward.
TEST_F(CityJobsTest, ThePlayerTakesAPoliceJobDestroysItsCarAndIsPaid) {
    Engine::GameObject* police = Parked("PoliceParking");
    ASSERT_NE(police, nullptr);
    auto* job = police->GetComponent<Vehicles::PoliceCarDispatching>();
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(GetIn(*police->GetComponent<Vehicles::VehicleComponents>()));

    ASSERT_TRUE(StepUntil([&] { return missions->CompareMission(job->MissionKey()); }, 5.0f));
    auto* objectives = ServiceLocator::Get<GUI::CrimeObjectives>();
    // The current objective is handed out by its base type. The cast gives null if the pool chose
    // another kind, and the assertion stops the test there.
    auto* objective = dynamic_cast<GUI::ObjectiveDestroyVehicle*>(objectives->CurrentObjective());
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(Shown(), objective->ShortDecription());
    EXPECT_FALSE(Shown().empty());
    EXPECT_EQ(ServiceLocator::Get<GUI::MiniMap>()->JobTargetType(), GUI::TargetCursorType::Police);
    Engine::GameObject* target = objective->Vehicle();
    ASSERT_NE(target, nullptr) << "the car to destroy stands at the objective";
    // The objective's marker and the actual car must agree, or the minimap would lead the player
    // to an empty place.
    EXPECT_LT(glm::distance(target->Transform().Position(), objective->Position()), 1.0f);
    EXPECT_FALSE(target->GetComponent<Vehicles::DestroyGameObject>()->IsEnabled()) << "kept while it is the job";

    const int before = Money();
    auto* health = target->GetComponent<Vehicles::VehicleComponents>()->health.Get();
    // Twice the full health destroys the car in one blow, whatever its maximum: 100 would take
    // 200. The player is named as the aggressor, so the deed is his.
    health->ApplyDamage(health->MaxHealth() * 2.0f, DamageTypes::Shot, player);
    // The next job comes back under the same key, so the gap between the two has to be read soon
    // after the destruction.
    StepSeconds(0.1f);
    EXPECT_FALSE(missions->CompareMission(job->MissionKey()));
    EXPECT_EQ(Money(), before + objectives->rewardDestroyVehicle);
    EXPECT_EQ(Shown(), LocalizationManager::Instance().GetText(GUI::MissionManager::SuccessTextId));
    EXPECT_TRUE(StepUntil([&] { return missions->CompareMission(job->MissionKey()); }, 5.0f)) << "the next job";
}

}  // namespace
}  // namespace App
