/*
 * Checks the wanted level: how crimes raise a value that decays over time, how thresholds turn
 * that value into stars, and what full stars bring about. At full stars CrimeManager asks the mech
 * or the tank spawner for one war vehicle, sounds an alarm while its mech hunts, and pauses after
 * the vehicle is gone. The test spawners count what they send and can be told to find no place,
 * which makes the random choice between them predictable. Everything the manager looks up must
 * exist before MakeCrimeManager() activates it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ai/AIMechSpawner.h"
#include "ai/AITankSpawner.h"
#include "ai/tests/fixtures/TestWarVehicle.h"
#include "ai/war/MechAIController.h"
#include "foundation/scene/CameraSounds.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/RagdollInteractor.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"

namespace App::Player {
namespace {

using GUI::PanelType;

// The smallest panel that the panels manager can show for the Busted type; the test asks just
// whether it is the active one.
class BustedPanel : public GUI::AbstractPanel {
public:
    PanelType GetPanelType() const override { return PanelType::Busted; }
};

// Finds a place 35 m ahead of the player for every vehicle asked for while `placeFound` is set.
template <class Spawner>
class TestSpawner : public Spawner {
public:
    bool placeFound = true;
    // Counts the vehicles ever sent and does not go down when one is despawned; SpawnedAICount()
    // gives those still present. Vehicles a test spawns itself are counted too.
    int made = 0;

protected:
    void OnInitialized() override {
        // The base class is set up first, then the counter joins its Spawned event.
        Spawner::OnInitialized();
        this->Spawned.Add(this, [this](AI::AIController*) { ++made; });
    }
    glm::vec3 FindPosition(AI::AIController&, const AI::NavMeshUtils::ScanInput& input) override {
        // A zero vector is the spawner's answer for "no place found", and the manager then waits
        // before it tries again.
        return placeFound ? input.Pivot + glm::vec3(0.0f, 0.0f, 35.0f) : glm::vec3(0.0f);
    }
};
using MechSpawner = TestSpawner<AI::AIMechSpawner>;
using TankSpawner = TestSpawner<AI::AITankSpawner>;

// The player, the Busted screen, the camera's sound source and both war-vehicle spawners, then the service.
class CrimeManagerTest : public Testing::PlayerTestScene {
protected:
    CrimeManagerTest() {
        player = SpawnPlayer();
        Engine::GameObject::Create("SharedGui")->AddComponent<GUI::SharedGui>();
        Engine::GameObject* screens = Engine::GameObject::Create("Screens");
        // Kept inactive until the Busted panel exists and the root is listed, so that the manager
        // finds its panel on starting.
        screens->SetActive(false);
        Engine::GameObject::Create("Busted", &screens->Transform())->AddComponent<BustedPanel>();
        panels = screens->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(screens);
        screens->SetActive(true);
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        // The sound source is a child found by its name, so it has to be there before CameraSounds
        // wakes.
        camera->SetActive(false);
        source = Engine::GameObject::Create(Util::CameraSounds::SourceName, &camera->Transform())
                     ->AddComponent<Engine::AudioSource>();
        camera->AddComponent<Util::CameraSounds>();
        camera->SetActive(true);
        // The wanted level tells a mech from a tank by its body.
        Testing::StockWarVehicleCatalogue(VehicleCategory::MechAI,
                                          Testing::TestWarVehicleTemplate<Testing::TestWarBody<AI::MechAIController>>("Mech"));
        Testing::StockWarVehicleCatalogue(VehicleCategory::TankAI, Testing::TestWarVehicleTemplate("Tank"));
        Testing::MakeCatalogueService();
        mechs = Engine::GameObject::Create("Mechs")->AddComponent<MechSpawner>();
        tanks = Engine::GameObject::Create("Tanks")->AddComponent<TankSpawner>();
    }

    CrimeManager* MakeCrimeManager(std::vector<float> thresholds = {100.0f, 200.0f, 300.0f, 400.0f}) {
        Engine::GameObject* holder = Engine::GameObject::Create("CrimeManager");
        // Thresholds and alarm are set while the holder is inactive, because the manager starts
        // working with them once it is activated.
        holder->SetActive(false);
        crime = holder->AddComponent<CrimeManager>();
        crime->criminalityTresholds = std::move(thresholds);
        crime->Alarm = alarm;
        holder->SetActive(true);
        return crime;
    }

    // Full stars stay for the whole test: the decay cannot bring 1000 below the last threshold.
    void Outlaw() {
        // The step lets the manager count the stars for the new value and make its first attempt
        // to send a vehicle, so callers can check Sent() straight away.
        crime->SetCrime(100000.0f);
        Step();
    }
    // The clip outlasts every test, so each alarm played is still in the list.
    int Alarms() const { return static_cast<int>(source->OneShots().size()); }
    int Sent() const { return mechs->made + tanks->made; }
    // The spawner is picked at random, and one that finds no place costs a 5 s wait.
    bool StepUntilSent(int count) {
        // With a retry delay of 5 s this waits up to 20 s, room for several picks of the spawner
        // that has no place.
        return StepUntil([&] { return Sent() == count; }, 4.0f * Player::CrimeManager::SpawnRetryDelay);
    }

    Engine::GameObject* player = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Engine::AudioSource* source = nullptr;
    MechSpawner* mechs = nullptr;
    TankSpawner* tanks = nullptr;
    CrimeManager* crime = nullptr;
    // 300000 samples at 1000 per second make a clip of 300 s.
    std::shared_ptr<Engine::AudioClip> alarm = Engine::AudioClip::Create("Alarm", 300000, 1, 1000);
};

TEST_F(CrimeManagerTest, EachCrimeAddsItsWeightUpToTheCap) {
    MakeCrimeManager();
    const struct {
        CrimeType type;
        float weight;
    } cases[] = {{CrimeType::KillPerson, 110.0f},        {CrimeType::PunchPerson, 5.0f},
                 {CrimeType::ShotPerson, 25.0f},         {CrimeType::HitPersonByVehicle, 5.0f},
                 {CrimeType::StealVehicle, 35.0f},       {CrimeType::KillPersonGanster, 35.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Starts each crime from the same 50, so killing a person gives 160. No frame passes
        // before the check, so the decay takes nothing off.
        crime->SetCrime(50.0f);
        crime->MarkCrime(c.type);
        EXPECT_FLOAT_EQ(crime->CriminalityValue(), 50.0f + c.weight);
    }
    crime->SetCrime(990.0f);
    // 990 plus 110 would be 1100; the cap holds it at 1000.
    crime->MarkCrime(CrimeType::KillPerson);
    EXPECT_FLOAT_EQ(crime->CriminalityValue(), 1000.0f) << "capped by MarkCrime";
    crime->SetCrime(5000.0f);
    EXPECT_FLOAT_EQ(crime->CriminalityValue(), 5000.0f) << "SetCrime sets any value";
}

TEST_F(CrimeManagerTest, TheValueDecaysAtTwoPerSecondAndStopsAtZero) {
    MakeCrimeManager();
    crime->SetCrime(10.0f);
    StepSeconds(3.0f);
    EXPECT_NEAR(crime->CriminalityValue(), 4.0f, 0.05f);
    // Three more seconds would take the remaining 4 down to -2, so the exact zero shows the lower
    // limit.
    StepSeconds(3.0f);
    EXPECT_EQ(crime->CriminalityValue(), 0.0f);
}

// A threshold counts as soon as it is equalled: 199 gives one star and 200 gives two.
TEST_F(CrimeManagerTest, StarsCountTheThresholdsReached) {
    MakeCrimeManager();
    const struct {
        float value;
        int stars;
    } cases[] = {{0.0f, 0}, {99.0f, 0}, {100.0f, 1}, {199.0f, 1}, {200.0f, 2}, {300.0f, 3}, {399.0f, 3}, {400.0f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A tenth of a frame's decay keeps the value on its side of the threshold.
        crime->decreaseCriminalitySpeed = 0.0f;
        crime->SetCrime(c.value);
        Step();
        EXPECT_EQ(crime->StarCount(), c.stars);
    }
}

TEST_F(CrimeManagerTest, ThresholdsLeftAtZeroAlwaysGiveFullStars) {
    MakeCrimeManager({0.0f, 0.0f, 0.0f, 0.0f});
    // The value is 0 and each threshold is 0 as well, so all four count as reached without any
    // crime.
    Step();
    EXPECT_EQ(crime->StarCount(), 4);
}

TEST_F(CrimeManagerTest, BustedShowsItsScreenAndKeepsThePlayerDownUntilCleared) {
    MakeCrimeManager();
    Step();
    auto* interactor = player->GetComponent<RagdollInteractor>();
    // Screen and ragdoll block must change within the call, as no step is made before the checks.
    crime->SetBusted(true);
    EXPECT_TRUE(crime->Busted());
    EXPECT_TRUE(interactor->standUpBlocked);
    EXPECT_TRUE(panels->CompareActivePanel(PanelType::Busted));
    crime->SetBusted(false);
    EXPECT_FALSE(crime->Busted());
    EXPECT_FALSE(interactor->standUpBlocked);
}

TEST_F(CrimeManagerTest, FullStarsSendOneWarVehicleAndRetryEveryFiveSecondsWhenNoPlaceIsFound) {
    // Either spawner may be picked, so both are closed now and both are opened again just before
    // the retry is due.
    mechs->placeFound = tanks->placeFound = false;
    MakeCrimeManager();
    Outlaw();
    EXPECT_EQ(Sent(), 0);
    StepSeconds(4.9f);
    EXPECT_EQ(mechs->SpawnedAICount() + tanks->SpawnedAICount(), 0u);
    // Opened 4.9 s after the failed attempt: nothing may be sent until the 5 s are up, and the
    // next 0.2 s cover that moment.
    mechs->placeFound = tanks->placeFound = true;
    StepSeconds(0.2f);
    EXPECT_EQ(Sent(), 1) << "the retry after 5 s";
    StepSeconds(30.0f);
    EXPECT_EQ(Sent(), 1) << "one at a time";
}

TEST_F(CrimeManagerTest, TheWarVehicleGoingStartsThePauseBeforeTheNextAndAResetSendsThemAway) {
    MakeCrimeManager();
    Outlaw();
    ASSERT_EQ(Sent(), 1);
    crime->ResetStates();
    EXPECT_EQ(crime->CriminalityValue(), 0.0f);
    EXPECT_EQ(crime->StarCount(), 0);
    // The value and the stars drop at once, while the vehicle's removal is checked a step later.
    Step();
    EXPECT_EQ(mechs->SpawnedAICount() + tanks->SpawnedAICount(), 0u) << "despawned";
    Outlaw();
    // The stars are full again, yet the pause of 120 s holds back the next vehicle: none after 119
    // s, one by 120.5 s.
    StepSeconds(119.0f);
    EXPECT_EQ(Sent(), 1) << "within the pause";
    StepSeconds(1.5f);
    EXPECT_EQ(Sent(), 2);
}

TEST_F(CrimeManagerTest, AMechSoundsTheAlarmEveryTenToFifteenSecondsATankNever) {
    // With no place for a tank, the first vehicle is sure to be a mech, even if a tank is picked
    // first and costs a retry.
    tanks->placeFound = false;
    MakeCrimeManager();
    Outlaw();
    ASSERT_TRUE(StepUntilSent(1));
    EXPECT_EQ(Alarms(), 1) << "in the frame the mech is sent";
    StepSeconds(9.9f);
    EXPECT_EQ(Alarms(), 1);
    // At 15.1 s the second alarm must have sounded, and a third could come no earlier than 20 s,
    // so the count is exactly 2.
    StepSeconds(5.2f);
    EXPECT_EQ(Alarms(), 2);
    crime->SetCrime(0.0f);
    // Longer than the greatest gap of 15 s, so an alarm still running would be heard.
    StepSeconds(20.0f);
    EXPECT_EQ(Alarms(), 2) << "silent below full stars";

    // Now the roles change so that a tank comes next. The 121 s outlast the pause started by the
    // mech's removal, and with the value at 0 nothing is sent meanwhile.
    mechs->DespawnAll();
    mechs->placeFound = false;
    tanks->placeFound = true;
    Step();
    StepSeconds(121.0f);
    Outlaw();
    ASSERT_TRUE(StepUntilSent(2));
    // A mech would have sounded at least once more by now, so the unchanged count belongs to the
    // tank.
    StepSeconds(16.0f);
    ASSERT_EQ(tanks->made, 1);
    EXPECT_EQ(Alarms(), 2) << "a tank sounds none";
}

// A quest's war vehicle is not the wanted level's: its going neither silences the crime's mech nor starts
// the pause before the next vehicle.
TEST_F(CrimeManagerTest, AVehicleSentForSomeoneElseNeitherSilencesTheMechNorStartsThePause) {
    tanks->placeFound = false;
    MakeCrimeManager();
    Outlaw();
    ASSERT_TRUE(StepUntilSent(1));
    // Comes from the same spawner as the crime's mech, so the manager has to tell the two apart by
    // more than where they were made. It also raises the count to 2.
    AI::AIController* mech = mechs->SpawnRandomAI();  // a quest's
    Engine::Destroy(&mech->GameObject());
    StepSeconds(15.1f);
    EXPECT_EQ(Alarms(), 2) << "the crime's mech still hunts";

    mechs->DespawnAll();
    Step();
    // Had the pause begun when the quest's vehicle went, 15.1 s earlier, it would be over by now
    // and a third vehicle could be out.
    StepSeconds(119.0f);
    EXPECT_EQ(mechs->made, 2) << "the pause runs from the crime's own mech";
    EXPECT_TRUE(StepUntilSent(3));
}

}  // namespace
}  // namespace App::Player
