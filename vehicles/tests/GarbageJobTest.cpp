/*
 * Plays the garbage truck's job from offer to end by placing objects, calling the gear directly
 * and stepping time, then reads the results from the job, the mission service, the map and the
 * player's money. In a full round WaitForJob comes first, then CollectTarget for whichever
 * container the job currently targets, then DumpAtLandfill, each relying on the state left by the
 * one before. A fatal assertion inside one of these helpers ends only that helper, and the test
 * itself carries on.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "gui/tests/fixtures/MissionHud.h"
#include "platform/physics/SphereCollider.h"
#include "player/RagdollInteractor.h"
#include "vehicles/garbage/GarbageTruckDispatching.h"
#include "vehicles/garbage/LandfillController.h"
#include "vehicles/tests/GarbageTestRig.h"

namespace App::Vehicles::Garbage {
namespace {

using Testing::GearRig;
using Testing::MakeContainer;
using Settings = GarbageSettings;
using GUI::TargetCursorType;

// On the job-mission HUD, a garbage truck in the player's hands, five full containers 10 to 50 m north of it and a
// landfill 40 m south.
class GarbageJobTest : public App::Testing::MissionHud {
protected:
    // The rig member is built before this body runs but is still inactive, so the chassis and the
    // job join the truck before Activate switches them on together with the gear. By then the
    // player, gauge, containers and landfill exist too.
    GarbageJobTest() {
        player = Testing::MakePlayer({2.0f, 0.0f, 0.0f});
        ragdoll = player->AddComponent<Player::RagdollInteractor>();
        gauge = Testing::MakeGauge();
        for (int i = 1; i <= 5; ++i) containers.push_back(MakeContainer({0.0f, 0.0f, 10.0f * static_cast<float>(i)}));
        landfill = MakeLandfill({0.0f, 0.0f, -40.0f});
        chassis = rig.truck->AddComponent<Engine::BoxCollider>();
        job = rig.truck->AddComponent<GarbageTruckDispatching>();
        rig.Activate();
        rig.manager->LiftDown();
    }

    LandfillController* MakeLandfill(const glm::vec3& at) {
        auto* dump = Engine::GameObject::Create("Landfill");
        dump->SetActive(false);
        dump->SetTag(Tags::Dump);
        dump->Transform().SetPosition(at);
        dump->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        auto* controller = dump->AddComponent<LandfillController>();
        controller->Effect = Engine::GameObject::Create("Light", &dump->Transform());
        dump->SetActive(true);
        return controller;
    }

    // The first job is offered 5 s after the player first sat in the truck.
    void WaitForJob() {
        StepSeconds(Settings::FirstMissionDelay + 0.1f);
        ASSERT_TRUE(job->JobRunning());
    }
    // Null both when the job has no target container, as on the way to the landfill, and when the
    // target carries no ContainerParameters.
    ContainerParameters* Target() const {
        return job->Target() ? job->Target()->GetComponent<ContainerParameters>() : nullptr;
    }
    // The truck at the job's container, which it lifts and empties.
    void CollectTarget() {
        ContainerParameters* target = Target();
        ASSERT_NE(target, nullptr);
        // The truck stops 6 m south of the container, at z = 4 for the one at z = 10. The player
        // moves along 2 m beside it, because a job ends when the two are too far apart, as at 30.1
        // m.
        rig.truck->Transform().SetPosition(target->Transform().Position() - glm::vec3(0.0f, 0.0f, 6.0f));
        player->Transform().SetPosition(rig.truck->Transform().Position() + glm::vec3(2.0f, 0.0f, 0.0f));
        rig.manager->SetActualContainer(target);
        rig.manager->Collect();
        StepSeconds(Settings::LiftClipLength + 0.1f);
    }
    // Takes four of the five containers, each time the one the job has moved on to, so one is
    // still full afterwards. The closing step gives the job a frame to see the full truck.
    void FillTruck() {
        for (int i = 0; i < Settings::NumberOfDumpsters; ++i) CollectTarget();
        ASSERT_TRUE(rig.manager->IsFull());
        Step();
    }
    // The truck drives into the landfill, rear or front first, and tips its load.
    void DumpAtLandfill(bool rearFirst) {
        // Unrotated, the truck faces +z with Front 3.8 m ahead and Back 3.8 m behind. Rear first
        // it stands at z = -36, which puts Back at -39.8, beside the landfill's centre at -40, and
        // Front at -32.2. Front first it stands at -44, with Front at -40.2 and Back at -47.8.
        const glm::vec3 at = landfill->Transform().Position() + glm::vec3(0.0f, 0.0f, rearFirst ? 4.0f : -4.0f);
        rig.truck->Transform().SetPositionAndRotation(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        player->Transform().SetPosition(at + glm::vec3(2.0f, 0.0f, 0.0f));
        landfill->OnTriggerEnter(*chassis);
        ASSERT_TRUE(rig.manager->InLandfill());
        rig.manager->StartDump();
        StepSeconds(Settings::DumpingDelay + Settings::DumpingDuration + 0.3f);
    }
    static std::string CollectText(int left) {
        // The localized text must contain {0}: without it find returns npos and replace throws
        // std::out_of_range.
        std::string text = LocalizationManager::Instance().GetText(GarbageTruckDispatching::CollectTextId);
        return text.replace(text.find("{0}"), 3, std::to_string(left));
    }

    Engine::GameObject* player = nullptr;
    Player::RagdollInteractor* ragdoll = nullptr;
    GarbageCapacity* gauge = nullptr;
    std::vector<ContainerParameters*> containers;
    LandfillController* landfill = nullptr;
    GearRig rig{VehicleMode::Player};
    Engine::BoxCollider* chassis = nullptr;
    GarbageTruckDispatching* job = nullptr;
};

// Four containers, the nearest full one marked at a time, then the lit landfill; rear first pays 500.
TEST_F(GarbageJobTest, FourContainersThenTheLandfillRearFirstPayTheReward) {
    StepSeconds(Settings::FirstMissionDelay - 0.1f);
    EXPECT_FALSE(job->JobRunning()) << "offered 5 s after the player first sat in the truck";
    WaitForJob();
    EXPECT_EQ(Target(), containers[0]) << "the nearest full container";
    EXPECT_TRUE(containers[0]->InMission());
    EXPECT_EQ(map->JobTargetType(), TargetCursorType::Container);
    EXPECT_EQ(map->Target(), containers[0]->Transform().Position());
    EXPECT_EQ(label->Text(), CollectText(4));
    EXPECT_EQ(missions->GetRewards(), Settings::MissionReward);

    CollectTarget();
    EXPECT_EQ(rig.manager->AllCapacity(), 1);
    EXPECT_EQ(Target(), containers[1]);
    EXPECT_EQ(label->Text(), CollectText(3));
    StepSeconds(3.0f);
    EXPECT_NEAR(gauge->slider->Value(), 0.25f, 0.01f) << "a quarter per container";

    // Starts at 1 because one container has already been emptied into the truck.
    for (int i = 1; i < Settings::NumberOfDumpsters; ++i) CollectTarget();
    EXPECT_EQ(rig.manager->actualMissionPiece, MissionPiece::Landfill);
    EXPECT_EQ(label->Text(), LocalizationManager::Instance().GetText(GarbageTruckDispatching::LandfillTextId));
    EXPECT_TRUE(landfill->Effect->ActiveSelf()) << "the landfill lights up as the target";
    EXPECT_EQ(map->JobTargetType(), TargetCursorType::Landfill);
    EXPECT_EQ(map->Target(), landfill->Transform().Position());
    EXPECT_EQ(Target(), nullptr);

    const int before = Money();
    DumpAtLandfill(true);
    EXPECT_FALSE(rig.manager->InFront());
    EXPECT_EQ(Money(), before + Settings::MissionReward);
    EXPECT_FALSE(job->JobRunning());
    EXPECT_FALSE(landfill->Effect->ActiveSelf());
    StepSeconds(Settings::NewMissionDelay + 0.1f);
    EXPECT_TRUE(job->JobRunning()) << "the next job 10 s later";
}

// Each way a running job ends without pay; the next one comes 10 s later while the player drives the truck.
TEST_F(GarbageJobTest, AJobAbortsWhenThePlayerLeavesIsPinnedOrRunsOutOfTime) {
    const struct {
        const char* name;
        std::function<void()> cause;
    } cases[] = {
        {"the player 30.1 m from the truck",
         [this] { player->Transform().SetPosition(rig.truck->Transform().Position() + glm::vec3(30.1f, 0.0f, 0.0f)); }},
        {"the player pinned", [this] { ragdoll->standUpBlocked = true; }},
        {"the countdown over", [this] { StepSeconds(Settings::TimeToNextDumpsterInSeconds); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture: the first waits for its job, the later ones take over the
        // job that the previous pass saw start.
        if (!job->JobRunning()) WaitForJob();
        ContainerParameters* target = Target();
        ASSERT_NE(target, nullptr);
        const int key = job->MissionKey();
        c.cause();
        StepSeconds(0.1f);
        EXPECT_FALSE(job->JobRunning());
        EXPECT_FALSE(missions->CompareMission(key));
        EXPECT_FALSE(target->InMission()) << "its container unmarked";
        EXPECT_FALSE(target->CheckAI());
        ragdoll->standUpBlocked = false;
        player->Transform().SetPosition(rig.truck->Transform().Position() + glm::vec3(2.0f, 0.0f, 0.0f));
        // About 0.1 s has passed since the job ended, so this brings the wait to 9.8 s of the 10
        // s, too early for a new job; the next 0.3 s makes it 10.1 s.
        StepSeconds(Settings::NewMissionDelay - 0.3f);
        EXPECT_FALSE(job->JobRunning());
        StepSeconds(0.3f);
        EXPECT_TRUE(job->JobRunning());
    }
}

// A full truck dumped front first fails the job, and the next one is offered 5 s later.
TEST_F(GarbageJobTest, AFrontFirstDumpFailsTheJob) {
    WaitForJob();
    FillTruck();
    const int before = Money();
    DumpAtLandfill(false);
    EXPECT_TRUE(rig.manager->InFront());
    EXPECT_FALSE(job->JobRunning());
    EXPECT_EQ(Money(), before);
    // DumpAtLandfill has already waited DumpingDelay + DumpingDuration + 0.3 s. Swapping
    // DumpingDuration for the front-first duration makes the total DumpingDelay +
    // DumpingDurationInFront + TimeToNextMissionInFrontDumping, with 0.3 s to spare.
    StepSeconds(Settings::TimeToNextMissionInFrontDumping - Settings::DumpingDuration + Settings::DumpingDurationInFront);
    EXPECT_TRUE(job->JobRunning());
}

// A job that begins with nothing to collect ends at once with the service's failure instead of waiting with
// no target, countdown or reward.
TEST_F(GarbageJobTest, AJobWithNoFullContainerEndsAtOnce) {
    for (ContainerParameters* container : containers) container->Collect();
    StepSeconds(Settings::FirstMissionDelay + 0.1f);
    EXPECT_FALSE(job->JobRunning());
    // The service's key is back at 0 while the job still holds the key it was given, which tells a
    // mission begun and ended from one never begun.
    EXPECT_EQ(missions->MissionKey(), 0) << "no mission left running";
    EXPECT_GT(job->MissionKey(), 0) << "it was begun";
}

// Loosening the container at 10 m costs it its mark within one step, and the job moves on to the
// one at 20 m.
TEST_F(GarbageJobTest, AKnockedOffTargetIsReplacedByTheNextNearest) {
    WaitForJob();
    containers[0]->ActivatePhysic();
    Step();
    EXPECT_EQ(Target(), containers[1]);
    EXPECT_FALSE(containers[0]->InMission());
}

// Drained on the street on its way to the landfill, the truck goes back to collecting.
TEST_F(GarbageJobTest, LoadLostOnTheStreetSendsTheTruckBackToCollecting) {
    WaitForJob();
    FillTruck();
    ASSERT_EQ(rig.manager->actualMissionPiece, MissionPiece::Landfill);
    // The truck still stands at the last container, so this dump happens away from the landfill.
    // EndDump stops it after one of the four loads is gone, and the fifth container, never
    // emptied, is there to be the new target.
    rig.manager->StartDump();
    StepSeconds(Settings::DumpingDelay + 0.1f);
    EXPECT_EQ(rig.manager->AllCapacity(), Settings::NumberOfDumpsters - 1);
    rig.manager->EndDump();
    StepSeconds(0.1f);
    EXPECT_EQ(rig.manager->actualMissionPiece, MissionPiece::Collecting);
    EXPECT_NE(Target(), nullptr) << "a container to collect again";
    EXPECT_TRUE(job->JobRunning());
}

}  // namespace
}  // namespace App::Vehicles::Garbage
