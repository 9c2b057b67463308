/*
 * Puts police and paramedic modules through their duty: going to a body, attending it, and moving
 * on to the next body, the car or a stroll. A test hands the module a vehicle, a death target or
 * both, may enable it by hand, then steps frames and reads the result from the walker, the
 * animator, the drivers or the module's enabled state. Where the monitor's own search matters, the
 * test first lets just over DeathEnemiesMonitor::CheckInterval pass.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/crews/PoliceAIModule.h"
#include "ai/modules/crews/RescuerAIModule.h"
#include "ai/tests/fixtures/CrewScene.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::AI {
namespace {

class CrewModulesTest : public Testing::CrewSceneTest {
protected:
    // The animator sits on the crew member's components root, whereas the walker below shares the
    // module's own object.
    static Player::Definition::PlayerAnimatorHandler& Animator(const CrewAIModule& module) {
        return *module.ComponentsRoot().GameObject().GetComponent<Player::Definition::PlayerAnimatorHandler>();
    }
    static NavmeshWalker& Walker(const CrewAIModule& module) { return *module.GetComponent<NavmeshWalker>(); }
    static float Distance(const CrewAIModule& module, const Engine::Transform& to) {
        return glm::distance(module.ComponentsRoot().Position(), to.Position());
    }
};

// What the police car hands over: its car to come back to and the body; then the officer is let out.
TEST_F(CrewModulesTest, AnOfficerInvestigatesTheBodyUntilItIsGoneThenGetsBackIntoHisCar) {
    auto* officer = Testing::MakeCrewMember<PoliceAIModule>({0, 0, 0});
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({7, 0, -6});
    Health& body = Testing::MakeDeadHuman({0, 0, 8});
    Step(30);  // past the walker's first-update wait
    officer->myVehicle = car;
    officer->SetDeathTarget(DeathTarget(body));
    officer->SetEnabled(true);
    // Nothing is stepped after SetEnabled(), so enabling has to give the walker its command at
    // once, with the officer as the one who gave it.
    EXPECT_TRUE(Walker(*officer).CompareCommand(officer, NavmeshWalkerState::FollowTarget));
    EXPECT_EQ(Walker(*officer).TargetTransform(), &body.Transform());
    EXPECT_EQ(Walker(*officer).Speed(), NavmeshWalkerSpeed::Walk);

    ASSERT_TRUE(StepUntil([&] { return Animator(*officer).Investigate(); }, 20.0f));
    EXPECT_LE(Distance(*officer, body.Transform()), PoliceAIModule::InvestigateDistance);
    EXPECT_EQ(Walker(*officer).State(), NavmeshWalkerState::Stay);
    const float firstPose = Animator(*officer).InvestigateBlend().TargetValue();
    // Waits a little longer than any pose may last, so at least one change must have come.
    StepSeconds(PoliceAIModule::MaxPoseDuration + 0.1f);
    EXPECT_NE(Animator(*officer).InvestigateBlend().TargetValue(), firstPose) << "the other pose";
    EXPECT_TRUE(Animator(*officer).Investigate());

    // The body is switched off, not destroyed, and must still be dropped as a target in the next
    // frame.
    body.GameObject().SetActive(false);  // the despawner took it
    Step();
    EXPECT_FALSE(Animator(*officer).Investigate());
    EXPECT_EQ(officer->DeathTarget().GameObject(), nullptr);
    EXPECT_EQ(Walker(*officer).TargetTransform(), car->handleTrigger.Get()) << "no other body: back to the car";
    EXPECT_EQ(Walker(*officer).Speed(), NavmeshWalkerSpeed::Walk);

    auto* driver = officer->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    // Both sides have to agree: he sits in a vehicle, and this car names him as its driver.
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle() && car->driver.Get() == &driver->Transform(); },
                          30.0f));
    EXPECT_FALSE(officer->Enabled()) << "the ride switched the duty off";
}

TEST_F(CrewModulesTest, AnOfficerBackAtHisCarThrowsOutThePlayerWhoTookItAndBustsHim) {
    auto* crime = Engine::GameObject::Create("Crime")->AddComponent<Player::CrimeManager>();
    auto* officer = Testing::MakeCrewMember<PoliceAIModule>({0, 0, 0});
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({6, 0, -5});
    auto* playerDriver = Engine::FindWithTag(Tags::Player)->GetComponent<Vehicles::CarDriver>();
    playerDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    Step(30);
    ASSERT_TRUE(playerDriver->SittingInVehicle());
    // Assigned only once the player is in the seat, so the officer returns to a car that is
    // already taken. The test itself gives the player no crime points before the bust.
    officer->myVehicle = car;  // no body: the brain sends him straight back
    ASSERT_TRUE(StepUntil([&] { return crime->Busted(); }, 30.0f));
    EXPECT_FALSE(playerDriver->SittingInVehicle());
    auto* driver = officer->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    EXPECT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 10.0f)) << "and takes his seat";
}

TEST_F(CrewModulesTest, AnOfficerOnFootIsOnDutyWhileHisBodyLastsThenStrolls) {
    auto* officer = Testing::MakeCrewMember<PoliceAIModule>({0, 0, 0});
    Engine::GameObject& skeleton = Testing::MakeSkeleton({0, 0, 6});
    StepSeconds(DeathEnemiesMonitor::CheckInterval + 0.1f);
    officer->SetDeathTarget(DeathTarget(skeleton));
    // SetEnabled() is not called here, so the duty has to begin by itself within one frame. With
    // no car assigned, losing the body leads to a stroll, not to a walk back as in the first test.
    Step();
    ASSERT_TRUE(officer->Enabled()) << "a body to attend puts him on duty";

    Engine::DestroyImmediate(&skeleton);
    Step();
    auto* freeWalk = officer->GetComponent<FreeWalkAIModule>();
    EXPECT_FALSE(officer->Enabled());
    EXPECT_TRUE(freeWalk->Enabled());
}

TEST_F(CrewModulesTest, AParamedicStartsTheRescueWithinReachOnly) {
    auto* paramedic = Testing::MakeCrewMember<RescuerAIModule>({0, 0, 0});
    Step(30);
    const glm::vec3 root = paramedic->ComponentsRoot().Position();
    // The two distances close in on the reach: 0.85 m is too far and 0.75 m is near enough. They
    // are measured from where he stands after the first 30 frames, and since the walker gets no
    // command he does not close the gap himself.
    for (const auto& [distance, rescues] : {std::pair{0.85f, false}, std::pair{0.75f, true}}) {
        SCOPED_TRACE(distance);
        Health& body = Testing::MakeDeadHuman(root + glm::vec3(0.0f, 0.0f, distance));
        paramedic->SetDeathTarget(DeathTarget(body));
        paramedic->SetEnabled(true);  // on foot: the walker is given no command
        Step();
        EXPECT_EQ(Animator(*paramedic).Rescue(), rescues);
        // Body and duty are both cleared, so the second distance starts from a fresh
        // SetEnabled(true) with one body about.
        Engine::DestroyImmediate(&body.GameObject());
        paramedic->SetEnabled(false);
    }
}

TEST_F(CrewModulesTest, AParamedicRevivesTheBodyHalfwayThroughTheRescueAndRunsToTheNextAtItsEnd) {
    auto* paramedic = Testing::MakeCrewMember<RescuerAIModule>({0, 0, 0});
    Health& next = Testing::MakeDeadHuman({4, 0, 4});
    // The skeleton lies about 1.4 m away and the other dead human about 5.7 m, so a choice by
    // distance alone would pick the wrong one.
    Testing::MakeSkeleton({1, 0, 1});
    StepSeconds(DeathEnemiesMonitor::CheckInterval + 0.1f);
    Health& body = Testing::MakeDeadHuman(paramedic->ComponentsRoot().Position() + glm::vec3(0.5f, 0.0f, 0.0f));
    paramedic->myVehicle = Testing::MakeFixtureCar({10, 0, -10});
    paramedic->SetDeathTarget(DeathTarget(body));
    paramedic->SetEnabled(true);
    Step();
    ASSERT_TRUE(Animator(*paramedic).Rescue());

    // The checks fall on either side of the middle: still dead at 2.4 s, revived at 2.6 s. Another
    // 2.5 s makes 5.1, by which time the rescue is over.
    StepSeconds(2.4f);
    EXPECT_TRUE(body.Dead());
    StepSeconds(0.2f);
    EXPECT_FALSE(body.Dead());
    EXPECT_FLOAT_EQ(body.GetCurrentHealth(), RescuerAIModule::RevivedHealth);
    EXPECT_EQ(paramedic->DeathTarget().GameObject(), nullptr) << "the revived body is dropped at once";
    EXPECT_TRUE(Animator(*paramedic).Rescue()) << "the rescue plays on";
    EXPECT_EQ(Walker(*paramedic).State(), NavmeshWalkerState::Stay) << "nobody leaves in the middle of it";

    StepSeconds(2.5f);
    EXPECT_FALSE(Animator(*paramedic).Rescue());
    // He has a car to go back to as well, so this also shows that a waiting body comes before the
    // ride.
    EXPECT_EQ(paramedic->DeathTarget().GetHealth(), &next) << "the next dead human, never the skeleton";
    EXPECT_EQ(Walker(*paramedic).TargetTransform(), &next.Transform());
    EXPECT_EQ(Walker(*paramedic).Speed(), NavmeshWalkerSpeed::Run);
}

}  // namespace
}  // namespace App::AI
