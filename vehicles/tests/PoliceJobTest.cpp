/*
 * Runs the police car's job loop from getting in to being paid or failing. Player mode starts a
 * wait of four seconds, after which the job activates one objective of the pool and shows its
 * text, map target and countdown. The objective's end, or the countdown's, closes the job, and the
 * wait begins again as long as the player is in the car. The tests end objectives by hand and read
 * the results from the mission HUD.
 */
#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "gui/objectives/CrimeObjectives.h"
#include "gui/objectives/GameplayObjective.h"
#include "gui/tests/fixtures/MissionHud.h"
#include "platform/core/Transform.h"
#include "vehicles/jobs/PoliceCarDispatching.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::Vehicles {
namespace {

using GUI::GameplayObjective;
using GUI::TargetCursorType;

// An objective the test ends by hand.
class HandObjective : public GameplayObjective {
public:
    void Succeed() { Finish(); }
    void Lose() { Fail(); }
};

class PoliceJobTest : public Testing::MissionHud {
protected:
    PoliceJobTest() {
        auto* pool = Engine::GameObject::Create("CrimeObjectives");
        // Inactive until both objectives and the pool component exist, so the pool finds its
        // children in place when it comes up.
        pool->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            auto* place = Engine::GameObject::Create("Objective", &pool->Transform());
            // At x 40 and 80, so the position of the map target tells which objective is running.
            place->Transform().SetPosition({40.0f * static_cast<float>(i + 1), 0.0f, 10.0f});
            objectives[i] = place->AddComponent<HandObjective>();
            // Texts of the table, so that each objective reads differently.
            objectives[i]->shortDescriptionID = 5001 + i;
        }
        crime = pool->AddComponent<GUI::CrimeObjectives>();
        pool->SetActive(true);

        car = Testing::MakeFixtureCar({0.0f, 0.0f, 0.0f});
        car->GameObject().SetActive(false);
        job = car->GameObject().AddComponent<PoliceCarDispatching>();
        car->GameObject().SetActive(true);
    }

    void Drive() { car->vehicleModesHandler->SetMode(VehicleMode::Player); }
    // The cast holds because this pool contains nothing but HandObjectives. With no objective
    // running it yields null.
    HandObjective* Current() const { return static_cast<HandObjective*>(crime->CurrentObjective()); }

    HandObjective* objectives[2] = {};
    GUI::CrimeObjectives* crime = nullptr;
    VehicleComponents* car = nullptr;
    PoliceCarDispatching* job = nullptr;
};

TEST_F(PoliceJobTest, FourSecondsAfterGettingInAnObjectiveIsTheJobWithItsTextPlaceAndTime) {
    Drive();
    // 3.9 s is just short of the four-second wait, and the next 0.2 s passes it.
    StepSeconds(3.9f);
    EXPECT_EQ(crime->CurrentObjective(), nullptr);
    StepSeconds(0.2f);

    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->IsActive());
    EXPECT_TRUE(missions->CompareMission(job->MissionKey()));
    EXPECT_EQ(label->Text(), Current()->ShortDecription());
    EXPECT_FALSE(label->Text().empty());
    EXPECT_EQ(map->JobTargetType(), TargetCursorType::Police);
    EXPECT_EQ(map->Target(), Current()->Position());
    EXPECT_EQ(CountdownText(), "02:00");
}

TEST_F(PoliceJobTest, ADoneObjectivePaysAndTheNextJobBringsTheOtherObjective) {
    Drive();
    StepSeconds(4.1f);
    // Kept because the pool forgets its current objective as soon as that one ends, and the checks
    // below still need it.
    HandObjective* first = Current();
    first->Succeed();

    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(label->Text(), LocalizationManager::Instance().GetText(GUI::MissionManager::SuccessTextId));
    EXPECT_EQ(first->CurrentState(), GameplayObjective::State::Inactive);
    EXPECT_EQ(crime->CurrentObjective(), nullptr);

    // The player never left the car, so the next job comes after the same wait without another
    // call to Drive.
    StepSeconds(4.1f);
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), first) << "no objective again until each has run";
    Current()->Lose();
    // Still the 1000 of the first job: a lost objective neither pays nor costs anything.
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(label->Text(), LocalizationManager::Instance().GetText(GUI::MissionManager::FailureTextId));
}

TEST_F(PoliceJobTest, AnExpiredCountdownFailsTheJobAndStopsItsObjective) {
    Drive();
    StepSeconds(4.1f);
    HandObjective* objective = Current();
    // The countdown starts at two minutes, so 120.1 s runs it out while the objective itself is
    // still undecided.
    StepSeconds(120.1f);

    EXPECT_EQ(objective->CurrentState(), GameplayObjective::State::Inactive);
    EXPECT_FALSE(objective->GameObject().ActiveSelf());
    EXPECT_EQ(label->Text(), LocalizationManager::Instance().GetText(GUI::MissionManager::FailureTextId));
    EXPECT_EQ(Money(), 0);
    StepSeconds(4.1f);
    EXPECT_TRUE(missions->CompareMission(job->MissionKey())) << "the next job";
}

TEST_F(PoliceJobTest, LeavingTheCarKeepsTheJobButOffersNoOther) {
    Drive();
    StepSeconds(4.1f);
    const int first = job->MissionKey();
    car->vehicleModesHandler->SetMode(VehicleMode::Empty);
    Current()->Succeed();
    EXPECT_EQ(Money(), 1000) << "the job ran on after the player left";
    // More than twice the usual wait. The job's key is unchanged and no mission is running, so
    // nothing new was offered to the empty car.
    StepSeconds(10.0f);
    EXPECT_EQ(job->MissionKey(), first);
    EXPECT_EQ(missions->MissionKey(), 0);
}

// An empty pool gives no objective and a log, never an index into nothing; the job then runs out its time.
TEST_F(PoliceJobTest, AnEmptyObjectivePoolIsLoggedAndGivesNoObjective) {
    auto* empty = Engine::GameObject::Create("NoObjectives")->AddComponent<GUI::CrimeObjectives>();
    empty->ActivateRandomObjective([](bool) {});
    EXPECT_EQ(empty->CurrentObjective(), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "The police objectives 'NoObjectives' have no objective to run."));
    // With nothing running, stopping must be harmless, and the reward falls back to the one for a
    // destroyed vehicle.
    empty->DeactivateObjective();
    EXPECT_EQ(empty->GetRaward(), empty->rewardDestroyVehicle);
}

}  // namespace
}  // namespace App::Vehicles
