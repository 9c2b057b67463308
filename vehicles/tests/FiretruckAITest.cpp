/*
 * Puts a fire truck's AI next to burning cars and checks how the fire it picks reaches the siren,
 * the driving mode, the brake, the turret and the water. The fixture wires the parts first and
 * activates the car last; each test then lights a car and steps time past the 4 s the fire list
 * takes and the 2 s between searches. The truck's approach is made by setting its position, so the
 * tests choose the distance to the fire themselves.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/monitors/FiresMonitor.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Light.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/SireneController.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/FiretruckAI.h"
#include "vehicles/firetruck/TankTowerControl.h"
#include "vehicles/tests/fixtures/AICarRig.h"
#include "vehicles/tests/fixtures/FiretruckFixtures.h"

namespace App::Vehicles::Firetruck {
namespace {

// An AI fire truck standing on the northbound lane 10 m up the road, with its siren, a quick turret and the water
// cannon on it, and the scene's fire monitor; the test moves the truck itself.
class FiretruckAITest : public Testing::AICarTest {
protected:
    FiretruckAITest() : rig(north, 10.0f, "Firetruck") {
        Engine::GameObject::Create("FiresMonitor")->AddComponent<AI::FiresMonitor>();
        Engine::Transform& truck = rig.car->Transform();
        auto* sirenObject = Engine::GameObject::Create("SirenLights", &truck);
        auto* sirenController = sirenObject->AddComponent<SireneController>();
        sirenController->light1 = Engine::GameObject::Create("Red", &sirenObject->Transform())->AddComponent<Engine::Light>();
        sirenController->light2 = Engine::GameObject::Create("Blue", &sirenObject->Transform())->AddComponent<Engine::Light>();
        // Stopped before the car goes live, so that Running() tells the tests whether the truck
        // has taken up a fire.
        sirenController->Stop();
        siren = sirenController;

        auto* turret = Engine::GameObject::Create("Turret", &truck);
        turret->Transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
        auto* barrel = Engine::GameObject::Create("Barrel", &turret->Transform());
        cannon = Testing::AddWaterCannon(*barrel);
        tower = turret->AddComponent<TankTowerControl>();
        tower->cannonTransform = &barrel->Transform();
        tower->virtualTarget = &Engine::GameObject::Create("VirtualTarget", &truck)->Transform();
        // At 720 degrees a second half a turn takes 0.25 s, so aiming uses up little of the
        // spraying times in the tests.
        tower->horizontalSpeed = 720.0f;
        tower->verticalSpeed = 720.0f;

        modes = rig.car->AddComponent<VehicleModesHandler>();
        modes->mode = VehicleMode::AI;
        ai = rig.car->AddComponent<FiretruckAI>();
        ai->sirene = sirenController;
        // Comes after the wiring, so the AI, the turret and the siren have their references when
        // the car is activated.
        rig.car->SetActive(true);
    }

    // Burning beside the road, that far north of the truck.
    FireManager* BurningCar(float ahead) {
        // The 3 m to the side hardly change the distance: 40 m ahead is sqrt(9 + 1600), about 40.1
        // m away, and 60 m ahead is about 60.1 m.
        return Testing::MakeBurningCar(rig.car->Transform().Position() + glm::vec3(3.0f, 0.0f, ahead));
    }
    void MoveTruckTo(const glm::vec3& position) { rig.car->Transform().SetPosition(position); }

    Testing::AICarRig rig;
    Engine::Ref<SireneController> siren;
    VehicleModesHandler* modes = nullptr;
    Cannon* cannon = nullptr;
    TankTowerControl* tower = nullptr;
    FiretruckAI* ai = nullptr;
};

TEST_F(FiretruckAITest, AFireSixtyMetresAwayIsIgnored) {
    BurningCar(60.0f);
    // More than the 6 s in which the next test's fire is listed and found, so this one is passed
    // over for its distance and not for lack of time.
    StepSeconds(7.0f);
    EXPECT_EQ(ai->TargetFire(), nullptr);
    EXPECT_FALSE(siren->Running());
    EXPECT_EQ(rig.targeting->TargetTransform(), nullptr);
}

TEST_F(FiretruckAITest, DrivesToAFireWithinFiftyMetresSpraysItFromFifteenAndGoesBackToItsLaneOnceItIsOut) {
    FireManager* fire = BurningCar(40.0f);
    StepSeconds(6.1f);
    ASSERT_EQ(ai->TargetFire(), fire) << "listed after 4 s, found by the search every 2 s";
    EXPECT_TRUE(siren->Running());
    EXPECT_EQ(rig.modes->Mode(), AIVehicleMode::Target);
    EXPECT_EQ(rig.targeting->TargetTransform(), &fire->Transform());
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf()) << "too far to spray";
    EXPECT_FALSE(rig.skidBrake->IsBreaking());

    // 9 m short and 3 m aside is sqrt(90), about 9.5 m from the fire, inside the 15 m for braking
    // and spraying.
    MoveTruckTo(fire->Transform().Position() - glm::vec3(3.0f, 0.0f, 9.0f));
    StepSeconds(0.1f);
    EXPECT_TRUE(rig.skidBrake->IsBreaking()) << "held within 15 m";
    EXPECT_TRUE(cannon->waterFlowObject->GameObject().ActiveSelf());
    EXPECT_EQ(tower->currentState, TankTowerState::Target);
    EXPECT_EQ(tower->targetTransform.Get(), &fire->Transform());

    // With the 0.1 s above this makes 4.6 s for the 3 s of water; the rest covers the turret's
    // turn and the jet's growth.
    StepSeconds(4.5f);
    EXPECT_FALSE(fire->IsInFire()) << "3 s of water in total";
    StepSeconds(2.1f);
    EXPECT_EQ(ai->TargetFire(), nullptr) << "the next search finds it out, though the list still holds it";
    EXPECT_FALSE(siren->Running());
    EXPECT_EQ(rig.targeting->TargetTransform(), nullptr);
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf());
}

TEST_F(FiretruckAITest, AParalysedTruckKeepsItsTargetAndSprayAndALeftAITurnsTheTowerHome) {
    FireManager* fire = BurningCar(40.0f);
    StepSeconds(6.1f);
    MoveTruckTo(fire->Transform().Position() - glm::vec3(3.0f, 0.0f, 9.0f));
    StepSeconds(1.5f);
    // Proves that water was reaching the fire beforehand, so the spray seen during the paralysis
    // is a state carried over.
    const float cooled = fire->CurrentExtinguishDuration();
    ASSERT_GT(cooled, 0.0f);

    ai->Paralyze(1.0f);
    // About 30.1 m away: too far to spray but within the 50 m for a target, so after the paralysis
    // the water stops and the fire stays chosen.
    MoveTruckTo(fire->Transform().Position() - glm::vec3(3.0f, 0.0f, 30.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(ai->TargetFire(), fire);
    EXPECT_TRUE(cannon->waterFlowObject->GameObject().ActiveSelf()) << "the cannon keeps its last state";
    // 0.5 s and 0.7 s make 1.2 s, just past the 1 s of paralysis.
    StepSeconds(0.7f);
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf()) << "resumed: out of reach, no spray";
    EXPECT_EQ(ai->TargetFire(), fire);

    // The truck still has its target here, so the siren stops and the turret goes home because the
    // AI mode was left, not because the fire was lost.
    modes->SetMode(VehicleMode::Player);
    StepSeconds(0.05f);
    EXPECT_EQ(tower->currentState, TankTowerState::Home);
    EXPECT_FALSE(siren->Running());
}

}  // namespace
}  // namespace App::Vehicles::Firetruck
