/*
 * Runs the taxi, bus and ambulance jobs in a small scene with one pooled customer, a few pick-up
 * places and a vehicle. A test builds the places first, then the vehicle, and calls Drive, after
 * which simulated time alone brings the offer about four seconds later. PickUpAt then fakes the
 * boarding, and about two seconds on, the target changes from pick-up place to destination. A
 * finished, failed or expired mission releases the target again, which the tests read through the
 * shared spots, job, missions and map.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/TaxiStopperAIModule.h"
#include "foundation/localization/LocalizationManager.h"
#include "gui/tests/fixtures/MissionHud.h"
#include "platform/core/Transform.h"
#include "vehicles/jobs/TaxiDispatching.h"
#include "vehicles/jobs/TaxiSpot.h"
#include "vehicles/jobs/TaxiSpots.h"
#include "vehicles/parking/DestroyGameObject.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Vehicles {
namespace {

using GUI::TargetCursorType;

std::string Text(int id) { return LocalizationManager::Instance().GetText(id); }

// The player starts south, near the south place and far from the north one, so that the north place is the
// only pick-up; from there the south place lies 300 m away and the hospital 100 m.
constexpr glm::vec3 PlayerStart{0.0f, 0.0f, -60.0f};
// 210 m from PlayerStart, while South is only 90 m from it, so the two lie on either side of the
// 100 m limit that the warning text names.
constexpr glm::vec3 North{0.0f, 0.0f, 150.0f};
constexpr glm::vec3 South{0.0f, 0.0f, -150.0f};
constexpr glm::vec3 Hospital{100.0f, 0.0f, 150.0f};

class TaxiJobTest : public Testing::MissionHud {
protected:
    TaxiJobTest() {
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->Transform().SetPosition(PlayerStart);
        BuildCivilPool();
    }

    // One customer in the civil pool, strolling until a pick-up place takes him.
    void BuildCivilPool() {
        auto* humans = Engine::GameObject::Create("Humans");
        auto* human = Engine::GameObject::Create("Customer", &humans->Transform());
        human->AddComponent<AI::Resetor>();
        human->AddComponent<DestroyGameObject>()->human = true;
        auto* ai = Engine::GameObject::Create("AI", &human->Transform());
        ai->AddComponent<AI::FreeWalkAIModule>();
        // The customer starts with walking on and taxi stopping off. A pick-up place swaps the
        // two, so this starting state is what makes the later checks meaningful.
        ai->AddComponent<AI::TaxiStopperAIModule>()->SetEnabled(false);
        humans->AddComponent<AI::EnemyPooler>()->SetCivilPooler(humans->AddComponent<AI::HumanPooler>());
    }

    // The marker hangs under the place and is what shows it in the world: the tests read its
    // active state to tell an offered place from a released one.
    TaxiSpot* MakeSpot(Engine::Transform& parent, const glm::vec3& at) {
        auto* place = Engine::GameObject::Create("TaxiSpot", &parent);
        place->Transform().SetPosition(at);
        auto* spot = place->AddComponent<TaxiSpot>();
        spot->spotObject = Engine::GameObject::Create("Marker", &place->Transform());
        return spot;
    }

    // The root stays inactive until the children and hospitalSpot are in place, so that the
    // component starts up with both. An empty list leaves it without children but still with a
    // hospital.
    void BuildSpots(std::initializer_list<glm::vec3> places) {
        auto* root = Engine::GameObject::Create("TaxiSpots");
        root->SetActive(false);
        for (const glm::vec3& at : places) MakeSpot(root->Transform(), at);
        spots = root->AddComponent<TaxiSpots>();
        // Not among the children: only an ambulance ends there.
        spots->hospitalSpot = MakeSpot(Engine::GameObject::Create("Hospital")->Transform(), Hospital);
        root->SetActive(true);
    }

    // The job type is set while the root is inactive, so it is known when the job starts up. A
    // second call overwrites hub and job, so a test that builds several vehicles destroys the old
    // one first.
    void BuildVehicle(TaxiType type) {
        auto* root = Engine::GameObject::Create("JobVehicle");
        root->SetActive(false);
        root->Transform().SetPosition(PlayerStart);
        hub = Testing::BuildFixtureCar(root);
        hub->passengerHandleTrigger = &Engine::GameObject::Create("Passenger Handle", &root->Transform())->Transform();
        job = root->AddComponent<TaxiDispatching>();
        job->type = type;
        root->SetActive(true);
    }

    // Starts the wait for an offer: none is there after 3.9 s, and one is there after 4.1 s.
    void Drive() { hub->vehicleModesHandler->SetMode(VehicleMode::Player); }

    // The vehicle and the player are at the place, with the customer aboard.
    void PickUpAt(const glm::vec3& place) {
        player->Transform().SetPosition(place);
        hub->Transform().SetPosition(place);
        // A bare object stands for the boarded customer, so the ride does not depend on the pooled
        // one walking to the door.
        hub->passenger = &Engine::GameObject::Create("Passenger")->Transform();
    }

    // These pointers are borrowed from the scene and own nothing. Destroying the vehicle leaves
    // hub and job dangling until BuildVehicle runs again.
    Engine::GameObject* player = nullptr;
    TaxiSpots* spots = nullptr;
    VehicleComponents* hub = nullptr;
    TaxiDispatching* job = nullptr;
};

struct JobCase {
    TaxiType type;
    int offerText;
    int rideText;
    TargetCursorType cursor;
    glm::vec3 destination;
    int reward;
    const char* rideTime;
};

TEST_F(TaxiJobTest, EachJobIsOfferedFarAwayThenRidesToItsDestinationForItsPayAndTime) {
    // Pay in these rows is a fifth of the metres from North to the destination: 300 m gives 60 and
    // 100 m gives 20.
    const JobCase cases[] = {
        {TaxiType::Taxi, 5013, 5011, TargetCursorType::Taxi, South, 60, "02:00"},
        {TaxiType::Bus, 5018, 5011, TargetCursorType::BusStop, South, 60, "02:00"},
        {TaxiType::Ambulance, 5012, 5010, TargetCursorType::Ambulance, Hospital, 20, "01:00"},
    };
    // The places are built once for all rows, so each row has to end with its target released.
    BuildSpots({North, South});
    for (const JobCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The row before left the player at North, from where South, 300 m away, would be the
        // pick-up place.
        player->Transform().SetPosition(PlayerStart);
        BuildVehicle(c.type);
        Drive();
        StepSeconds(3.9f);
        EXPECT_FALSE(missions->CompareMission(job->MissionKey()));
        StepSeconds(0.2f);

        ASSERT_TRUE(missions->CompareMission(job->MissionKey()));
        EXPECT_EQ(label->Text(), Text(c.offerText));
        EXPECT_EQ(map->JobTargetType(), c.cursor);
        EXPECT_EQ(map->Target(), North);
        ASSERT_NE(spots->TargetSpot(), nullptr);
        EXPECT_TRUE(spots->TargetSpot()->isWaiter);
        EXPECT_TRUE(spots->TargetSpot()->spotObject->ActiveSelf());
        // The offer has its own two-minute countdown whatever the job, which the ride's time
        // replaces at pick-up. At most 0.2 s of it have passed here.
        EXPECT_EQ(CountdownText(), "02:00");

        PickUpAt(North);
        // 1.9 s and then 0.2 s bracket the two seconds that the vehicle has to stay at the place
        // before the ride begins.
        StepSeconds(1.9f);
        EXPECT_TRUE(spots->TargetSpot()->isWaiter);
        StepSeconds(0.2f);

        EXPECT_TRUE(spots->TargetIsDestination());
        EXPECT_EQ(spots->TargetSpot()->Position(), c.destination);
        EXPECT_EQ(map->Target(), c.destination);
        EXPECT_EQ(label->Text(), Text(c.rideText));
        EXPECT_EQ(missions->GetRewards(), c.reward);
        EXPECT_EQ(CountdownText(), c.rideTime);

        // Read afresh in each row, because the rows before have already been paid into the same
        // balance.
        const int before = Money();
        missions->FinishMission(job->MissionKey(), true);
        EXPECT_EQ(Money(), before + c.reward);
        EXPECT_EQ(spots->TargetSpot(), nullptr);
        // Comes last, since job belongs to this vehicle. Left alive in player mode, it would go on
        // making offers during the next row.
        Engine::DestroyImmediate(&hub->GameObject());
    }
}

// The place is far from the player: the customer's despawner is held off while he waits there.
TEST_F(TaxiJobTest, ThePickUpPlaceKeepsACustomerBoundForTheVehiclesPassengerDoor) {
    BuildSpots({North});
    BuildVehicle(TaxiType::Taxi);
    Drive();
    StepSeconds(4.1f);

    // Taken before the release, because a released place no longer hands out its customer.
    const Engine::GameObject* customer = spots->TargetSpot()->WaitingCustomer();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->Transform().Position(), North);
    EXPECT_FALSE(customer->GetComponentInChildren<AI::FreeWalkAIModule>(true)->IsEnabled());
    const auto* module = customer->GetComponentInChildren<AI::TaxiStopperAIModule>(true);
    EXPECT_TRUE(module->IsEnabled());
    // The customer needs three things from the job: the door to walk to, the body of the car to
    // watch and the key of the mission he belongs to.
    EXPECT_EQ(module->targetHandle.Get(), hub->passengerHandleTrigger.Get());
    EXPECT_EQ(module->carRigidbody.Get(), hub->GetComponent<Engine::Rigidbody>());
    EXPECT_EQ(module->missionKey, job->MissionKey());
    StepSeconds(1.0f);
    EXPECT_EQ(customer->Transform().Parent(), nullptr);
    EXPECT_FALSE(customer->GetComponent<DestroyGameObject>()->IsEnabled());

    // Letting the target go hands the customer back to normal despawning, so he does not stay in
    // the world for good.
    spots->ReleaseTarget();
    EXPECT_TRUE(customer->GetComponent<DestroyGameObject>()->IsEnabled());
}

TEST_F(TaxiJobTest, AnExpiredCountdownFailsTheJobAndReleasesItsPlace) {
    BuildSpots({North});
    BuildVehicle(TaxiType::Taxi);
    Drive();
    StepSeconds(4.1f);
    // Kept here because TargetSpot returns null once the job has failed, and the place itself is
    // still to be checked.
    TaxiSpot* pickUp = spots->TargetSpot();

    // Just over the two minutes of the offer, with nobody picking the customer up.
    StepSeconds(120.1f);

    EXPECT_EQ(label->Text(), Text(GUI::MissionManager::FailureTextId));
    EXPECT_EQ(spots->TargetSpot(), nullptr);
    EXPECT_FALSE(pickUp->IsEnabled());
    EXPECT_FALSE(pickUp->spotObject->ActiveSelf());
    EXPECT_EQ(pickUp->WaitingCustomer(), nullptr);
}

TEST_F(TaxiJobTest, LeavingTheVehicleKeepsTheJobButOffersNoOtherUntilThePlayerDrivesAgain) {
    BuildSpots({North});
    BuildVehicle(TaxiType::Taxi);
    Drive();
    StepSeconds(4.1f);
    const int first = job->MissionKey();
    hub->vehicleModesHandler->SetMode(VehicleMode::Empty);
    // Well beyond the four seconds an offer takes, so a second offer would have shown by now.
    StepSeconds(10.0f);
    EXPECT_TRUE(missions->CompareMission(first));

    missions->FinishMission(first, false);
    StepSeconds(10.0f);
    // Key 0 means that no mission is running.
    EXPECT_EQ(missions->MissionKey(), 0);

    Drive();
    StepSeconds(4.1f);
    // Each new offer takes a higher key, so this tells a fresh job from the first one revived.
    EXPECT_GT(job->MissionKey(), first);
    EXPECT_TRUE(missions->CompareMission(job->MissionKey()));
}

// Nowhere to pick up or to go: the offer or the ride fails visibly instead of indexing an empty pick.
TEST_F(TaxiJobTest, WithoutAPlaceFarEnoughTheJobFailsAndIsLogged) {
    BuildSpots({North});
    BuildVehicle(TaxiType::Taxi);
    // Only the player moves and the vehicle stays 210 m from North, so the failure shows that the
    // distance is measured from the player.
    player->Transform().SetPosition(North);
    Drive();
    StepSeconds(4.1f);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "No taxi place was found more than 100 m from the player."));
    EXPECT_EQ(missions->MissionKey(), 0);
    EXPECT_EQ(label->Text(), Text(GUI::MissionManager::FailureTextId));

    player->Transform().SetPosition(PlayerStart);
    // The wait repeats by itself after a failed offer, with no new call to Drive: 4.1 s and 4.0 s
    // together cover two waits of four seconds.
    StepSeconds(4.0f);
    ASSERT_TRUE(missions->CompareMission(job->MissionKey()));
    // The only place is where the ride starts, within 100 m of the player.
    PickUpAt(North);
    StepSeconds(2.1f);
    EXPECT_FALSE(missions->CompareMission(job->MissionKey()));
    EXPECT_EQ(spots->TargetSpot(), nullptr);
    EXPECT_EQ(missions->GetRewards(), 0);
}

TEST_F(TaxiJobTest, AnEmptyPlaceListIsLoggedAndPicksNothing) {
    // The hospital exists even here, yet it must not be picked in place of a missing spot.
    BuildSpots({});
    EXPECT_EQ(spots->GetRandomSpot(TaxiSpots::MinimalDistance), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The taxi spots have no place to pick."));
}

}  // namespace
}  // namespace App::Vehicles
