/*
 * Puts a police car or an ambulance with its crew member in a scene and checks when it picks a
 * target, brakes, and sends the crew member out. The chain under test runs from finding a body or
 * tracking a wanted player, through braking and a fixed delay, to handing the target to the crew
 * member, who then leaves the car. MakeVehicle builds the vehicle and points the fixture's members
 * at its parts, so after a second call they describe the newer one. As the car never moves, the
 * distance to a body is whatever the test chose.
 */
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/modules/crews/PoliceAIModule.h"
#include "ai/modules/crews/RescuerAIModule.h"
#include "ai/perception/AIScanner.h"
#include "ai/tests/fixtures/CrewScene.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/emergency/AmbulanceAI.h"
#include "vehicles/emergency/PoliceCarAI.h"
#include "vehicles/tests/fixtures/FixtureCar.h"
#include "vehicles/traffic/ai/AICarBuilder.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles {
namespace {

// Sees the player anywhere within 100 m, walls or not: whether the car tracks him is the test's choice.
std::shared_ptr<const AI::AIScannerZonesScriptableObject> SeeingEverywhere() {
    auto zones = std::make_shared<AI::AIScannerZonesScriptableObject>();
    zones->zones = {{100.0f, true, 10.0f, true, false, false}};
    return zones;
}

// An emergency vehicle standing at the origin, facing +Z (its drive moves nothing), on the walking NPCs' mesh
// with the dead-body monitor and the wanted level, driven by the AI with its crew member seated.
class EmergencyVehicleAITest : public App::Testing::CrewSceneTest {
protected:
    // With no decrease the crime value stays where a test sets it, however long it waits. The
    // thresholds turn that value into stars: 150 reaches the second and 300 the third.
    EmergencyVehicleAITest() {
        crime = Engine::GameObject::Create("Crime")->AddComponent<Player::CrimeManager>();
        crime->decreaseCriminalitySpeed = 0.0f;
        crime->criminalityTresholds = {50.0f, 150.0f, 300.0f, 600.0f};
    }

    // The root stays inactive until the siren, scanner and AI are in place and connected. The crew
    // member comes after activation, is seated without a walk, and only then is the mode set to
    // AI.
    template <class VehicleAI, class Crew>
    VehicleAI* MakeVehicle(bool tracksPlayer = false) {
        auto* root = Engine::GameObject::Create("EmergencyVehicle");
        root->SetActive(false);
        hub = Testing::BuildFixtureCar(root);
        Engine::GameObject& ai = AICarBuilder::AddDrivingAI(*root, {4.0f, 1.8f, 0.7f});
        scanner = ai.AddComponent<AI::AIScanner>();
        // An empty set of zones leaves the scanner unable to see the player, so tests about bodies
        // are not disturbed by him.
        scanner->zones = tracksPlayer ? SeeingEverywhere() : std::make_shared<AI::AIScannerZonesScriptableObject>();
        siren = Engine::GameObject::Create("SirenLights", &root->Transform())->AddComponent<SireneController>();
        siren->GameObject().SetActive(false);
        auto* vehicleAI = root->AddComponent<VehicleAI>();
        vehicleAI->sirene = siren;
        root->SetActive(true);
        crew = Testing::MakeCrewMember<Crew>({-3.0f, 0.0f, 0.0f});
        driver = crew->ComponentsRoot().GameObject().template GetComponent<CarDriver>();
        driver->RunDirectlySitting(*hub);
        hub->vehicleModesHandler->SetMode(VehicleMode::AI);
        targeting = root->GetComponentInChildren<TargettingVehicleController>(true);
        skidBrake = root->GetComponentInChildren<SkidBrake>(true);
        return vehicleAI;
    }

    Player::CrimeManager* crime = nullptr;
    // This and the pointers below belong to the vehicle made last; a test that needs an earlier
    // one must keep its own pointer.
    VehicleComponents* hub = nullptr;
    SireneController* siren = nullptr;
    AI::AIScanner* scanner = nullptr;
    AI::CrewAIModule* crew = nullptr;
    CarDriver* driver = nullptr;
    TargettingVehicleController* targeting = nullptr;
    SkidBrake* skidBrake = nullptr;
};

TEST_F(EmergencyVehicleAITest, APoliceCarNearABodyBrakesAtOnceAndSendsItsOfficerToItThreeSecondsLater) {
    Health& body = Testing::MakeDeadHuman({0, 0, 12});
    auto* police = MakeVehicle<PoliceCarAI, AI::PoliceAIModule>();
    ASSERT_TRUE(StepUntil([&] { return police->DeathTarget().IsValid(); }, 8.0f));
    EXPECT_EQ(targeting->TargetTransform(), &body.Transform());
    EXPECT_TRUE(skidBrake->IsBreaking()) << "within 17 m it brakes in the same frame";
    EXPECT_TRUE(siren->Running());

    // Brackets the delay from both sides: with 3 seconds, the first look is at 2.9 and the second
    // at 3.1. The handover must fall between them, and it also clears the car's own target.
    StepSeconds(PoliceCarAI::GetOutDelay - 0.1f);
    EXPECT_FALSE(crew->DeathTarget().IsValid());
    StepSeconds(0.2f);
    EXPECT_EQ(crew->DeathTarget().GetHealth(), &body) << "the body handed over";
    EXPECT_FALSE(police->DeathTarget().IsValid());
    EXPECT_FALSE(targeting->HasTarget());

    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 8.0f)) << "the officer gets out";
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), VehicleMode::Empty);
    // One more frame lets the siren react to the car having become empty.
    Step();
    EXPECT_FALSE(siren->Running());
    EXPECT_TRUE(crew->Enabled());
    EXPECT_EQ(crew->GetComponent<AI::NavmeshWalker>()->TargetTransform(), &body.Transform()) << "to the body";
    EXPECT_EQ(crew->myVehicle.Get(), hub) << "and later back to this car";
}

// At 40 m the body is well outside the 17 m braking distance and stays there, so only the time
// limit can make the car brake. The looks fall at 11.8 and 12.2 seconds, and the officer is sent
// about three seconds after the braking.
TEST_F(EmergencyVehicleAITest, APoliceCarThatCannotReachItsBodyBrakesAfterTwelveSeconds) {
    Testing::MakeDeadHuman({0, 0, 40});
    auto* police = MakeVehicle<PoliceCarAI, AI::PoliceAIModule>();
    ASSERT_TRUE(StepUntil([&] { return police->DeathTarget().IsValid(); }, 8.0f));
    EXPECT_FALSE(skidBrake->IsBreaking());
    StepSeconds(PoliceCarAI::ReachAllowance - 0.2f);
    EXPECT_FALSE(skidBrake->IsBreaking());
    StepSeconds(0.4f);
    EXPECT_TRUE(skidBrake->IsBreaking());
    StepSeconds(PoliceCarAI::GetOutDelay);
    EXPECT_TRUE(crew->DeathTarget().IsValid()) << "sent out anyway";
}

TEST_F(EmergencyVehicleAITest, APoliceCarThatSeesAPlayerWithThreeStarsSendsItsOfficerAfterHim) {
    const struct {
        float crime;
        bool sendsOfficer;
    } cases[] = {{150.0f, false}, {300.0f, true}};
    // The first car is not removed before the second is built, but the checks read the members,
    // which by then belong to the second.
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.crime);
        crime->SetCrime(wanted.crime);
        MakeVehicle<PoliceCarAI, AI::PoliceAIModule>(true);
        StepSeconds(1.0f);
        // Required in both cases, so that a car that stays put at two stars does so because of the
        // stars and not because it failed to see him.
        ASSERT_TRUE(scanner->HasTrackToPlayer());
        EXPECT_EQ(skidBrake->IsBreaking(), wanted.sendsOfficer);
        StepSeconds(PoliceCarAI::GetOutDelay + 0.1f);
        // Running but not sitting is the stretch between leaving the seat and being released, so
        // this catches the exit while it is under way.
        EXPECT_EQ(driver->Running() && !driver->SittingInVehicle(), wanted.sendsOfficer) << "getting out";
        EXPECT_EQ(crew->GetComponent<AI::AIScanner>()->HasTrackToPlayer(), wanted.sendsOfficer)
            << "the officer takes the car's track of the player";
    }
}

// The skeleton is only 5 m away and the police car takes it, which shows that it can be found. The
// ambulance then gets time for two searches and must still ignore it. From its creation on,
// skidBrake and crew are the ambulance's.
TEST_F(EmergencyVehicleAITest, AnAmbulanceTakesOnlyDeadHumansWhereAPoliceCarAlsoTakesSkeletons) {
    Engine::GameObject& skeleton = Testing::MakeSkeleton({0, 0, 5});
    auto* police = MakeVehicle<PoliceCarAI, AI::PoliceAIModule>();
    ASSERT_TRUE(StepUntil([&] { return police->DeathTarget().IsValid(); }, 8.0f));
    EXPECT_EQ(police->DeathTarget().GameObject(), &skeleton);

    auto* ambulance = MakeVehicle<AmbulanceAI, AI::RescuerAIModule>();
    StepSeconds(13.0f);  // two searches
    EXPECT_FALSE(ambulance->DeathTarget().IsValid());
    Health& body = Testing::MakeDeadHuman({0, 0, 15});
    ASSERT_TRUE(StepUntil([&] { return ambulance->DeathTarget().IsValid(); }, 12.0f));
    EXPECT_EQ(ambulance->DeathTarget().GetHealth(), &body);
    EXPECT_TRUE(skidBrake->IsBreaking()) << "within 18.5 m";
    StepSeconds(AmbulanceAI::GetOutDelay + 0.1f);
    EXPECT_EQ(crew->DeathTarget().GetHealth(), &body) << "handed to the paramedic";
}

TEST_F(EmergencyVehicleAITest, AVehicleThePlayerDrivesNeverAttendsAndItsSirenIsOff) {
    Testing::MakeDeadHuman({0, 0, 10});
    auto* police = MakeVehicle<PoliceCarAI, AI::PoliceAIModule>();
    // The crew member keeps the seat and only the mode changes, so it is the mode that must
    // silence the AI. The body at 10 m would otherwise be found within the same 8 seconds and
    // braked for.
    hub->vehicleModesHandler->SetMode(VehicleMode::Player);
    siren->Run();
    StepSeconds(8.0f);
    EXPECT_FALSE(police->DeathTarget().IsValid());
    EXPECT_FALSE(skidBrake->IsBreaking());
    EXPECT_FALSE(siren->Running());
    EXPECT_TRUE(driver->SittingInVehicle());
}

}  // namespace
}  // namespace App::Vehicles
