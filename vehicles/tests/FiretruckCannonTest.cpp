/*
 * Sprays cars, pedestrians and a cyclist with the cannon and checks what water and acid each do to
 * them. Nozzle passes its held flag to the cannon in each physics step; Spray sets the flag and
 * lets time run, and Release clears it and runs one step so that the cannon sees the change. Spray
 * leaves the trigger held when it returns, so consecutive calls continue one jet, and a test that
 * needs a fresh or hidden jet has to call Release in between.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/elements/HumanFireManager.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/tests/fixtures/FiretruckFixtures.h"

namespace App::Vehicles::Firetruck {
namespace {

// Holds the cannon's trigger in every physics step, as the fire truck's input does.
class Nozzle : public Engine::Behaviour {
public:
    Engine::Ref<Cannon> cannon;
    bool held = false;
    void FixedUpdate() override {
        // Called with false as well: that call is how a release reaches the cannon, so it must not
        // be skipped while the trigger is up.
        if (cannon) cannon->Control(held);
    }
};

// A water cannon 1 m above the ground at the origin, spraying along +z, in the humanoid scene.
class FiretruckCannonTest : public Engine::EngineTest {
protected:
    FiretruckCannonTest() {
        App::Testing::BuildHumanoidTestScene();
        auto* root = Engine::GameObject::Create("Cannon");
        // Kept inactive until the nozzle knows its cannon, so that both start together in the
        // first step below.
        root->SetActive(false);
        root->Transform().SetPosition({0.0f, 1.0f, 0.0f});
        nozzle = root->AddComponent<Nozzle>();
        cannon = Testing::AddWaterCannon(*root);
        nozzle->cannon = cannon;
        root->SetActive(true);
        Step();
    }

    void Spray(float seconds) {
        nozzle->held = true;
        StepSeconds(seconds);
    }
    void Release() {
        nozzle->held = false;
        Step();
    }

    // A person standing in the jet's way, with the means to burn.
    Engine::GameObject* Pedestrian(const glm::vec3& at) {
        Engine::GameObject* person = Testing::MakeBurnablePedestrian(at);
        Step();
        return person;
    }

    // The fixture's burning car, burning by the time it is returned.
    FireManager* BurningCar(const glm::vec3& at) {
        FireManager* fire = Testing::MakeBurningCar(at);
        // Time for the car to catch fire. The scene runs on meanwhile, so a trigger still held
        // keeps spraying during this wait.
        StepSeconds(1.5f);
        EXPECT_TRUE(fire->IsInFire());
        return fire;
    }

    Nozzle* nozzle;
    Cannon* cannon;
};

TEST_F(FiretruckCannonTest, TheJetGrowsEightMetresASecondToItsReachAndReleasingHidesItAtOnce) {
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf()) << "hidden from the first frame";
    Spray(0.5f);
    // The jet starts at 0.5 m, not at zero: after 0.5 s it is 0.5 + 8 * 0.5 = 4.5 m long.
    EXPECT_NEAR(cannon->Distance(), 0.5f + 8.0f * 0.5f, 0.2f);
    EXPECT_TRUE(cannon->waterFlowObject->GameObject().ActiveSelf());
    // The trigger was not released, so this adds up to 1.2 s, just over the (10 - 0.5) / 8 =
    // 1.1875 s of growth.
    Spray(0.7f);
    EXPECT_FLOAT_EQ(cannon->Distance(), 10.0f) << "full reach after 1.1875 s";
    EXPECT_FLOAT_EQ(cannon->waterFlowObject->LocalScale().z, 10.0f);
    Release();
    EXPECT_FLOAT_EQ(cannon->Distance(), 0.5f);
    EXPECT_FLOAT_EQ(cannon->waterFlowObject->LocalScale().z, 0.5f);
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf());

    EXPECT_EQ(cannon->GetGunType(), GunType::Unknown) << "water is not the acid cannon";
    cannon->throwingAcid = true;
    EXPECT_EQ(cannon->GetGunType(), GunType::AcidCannon);
}

TEST_F(FiretruckCannonTest, WaterPutsAFireOutAfterThreeSecondsCountingACarOnceAStepAndAcidNever) {
    FireManager* fire = BurningCar({0.0f, 0.3f, 4.0f});
    Spray(1.0f);
    const float cooled = fire->CurrentExtinguishDuration();
    // At 8 m a second the jet is 4 m long after (4 - 0.5) / 8, about 0.44 s, which leaves a little
    // over half of the second for cooling. Counting each of the three colliders would give more
    // than 1 s.
    EXPECT_GT(cooled, 0.5f);
    EXPECT_LE(cooled, 1.0f) << "three colliders in the jet, one car cooled once per physics step";
    // The jet is already out, so only the missing water is added: with 0.6 s cooled so far this
    // sprays for 2.6 s, 0.2 s of it to spare.
    Spray(3.0f - cooled + 0.2f);
    EXPECT_FALSE(fire->IsInFire());

    // The trigger is still held while this car catches fire, but the water goes along +z and the
    // car stands 3 m to the side, so it starts uncooled.
    FireManager* other = BurningCar({3.0f, 0.3f, 4.0f});
    cannon->throwingAcid = true;
    cannon->Transform().LookAt(other->Transform().Position());
    Spray(5.0f);
    EXPECT_TRUE(other->IsInFire()) << "acid cools nothing";
    // Below zero means that not even a moment of cooling was counted; a fire that merely kept
    // burning could still have been cooled in part.
    EXPECT_LT(other->CurrentExtinguishDuration(), 0.0f);
}

TEST_F(FiretruckCannonTest, WaterKnocksAPedestrianOverAndHurtsHimAcidKnocksHimOverAndBurnsHim) {
    for (bool acid : {false, true}) {
        SCOPED_TRACE(acid ? "acid" : "water");
        cannon->throwingAcid = acid;
        // The two stand on opposite sides, 4 m apart, so the person left lying from the water
        // round is out of the acid's way.
        Engine::GameObject* person = Pedestrian({acid ? 2.0f : -2.0f, 0.0f, 3.0f});
        // The cannon is 1 m up and so is this point above his feet, which makes the jet level.
        cannon->Transform().LookAt(person->Transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        auto* ragdoll = person->GetComponent<Player::RagdollHelper>();
        std::vector<float> water;
        person->GetComponent<Health>()->OnDamage.Add([&](float damage, int type, Engine::GameObject*) {
            if (type == DamageTypes::FiretruckWater) water.push_back(damage);
        });
        nozzle->held = true;
        // Stepping singly and stopping at the first step that finds him down keeps later hits out
        // of the list, so exactly one entry of 5 is expected. The limit of 120 steps ends the loop
        // if the jet has no effect.
        for (int step = 0; step < 120 && !ragdoll->Ragdolled(); ++step) Step();
        ASSERT_TRUE(ragdoll->Ragdolled());
        if (acid) {
            EXPECT_TRUE(person->GetComponent<Combat::HumanFireManager>()->IsBurningByAcid());
            EXPECT_TRUE(water.empty()) << "acid does not take the water's 5 points";
        } else {
            EXPECT_EQ(water, std::vector<float>{5.0f}) << "5 points in the physics step that knocked him over";
        }
        // Brings the jet back to 0.5 m, so the next person is not sprayed while he is being set
        // up.
        Release();
    }
}

TEST_F(FiretruckCannonTest, TheJetThrowsARiderOffHisBicycleAndHurtsHim) {
    auto* bicycle = Engine::GameObject::Create("Bicycle");
    bicycle->SetActive(false);
    bicycle->SetTag(Tags::Bicycle);
    bicycle->Transform().SetPosition({0.0f, 0.0f, 3.0f});
    // Kinematic, so neither gravity nor the jet's push moves the bicycle out of the line of fire.
    bicycle->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* frame = Engine::GameObject::Create("Frame", &bicycle->Transform());
    frame->SetTag(Tags::BicycleCollider);
    frame->Transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    frame->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 1.0f, 1.7f});
    auto* hub = bicycle->AddComponent<VehicleComponents>();
    hub->type = VehicleType::Bicycle;
    hub->sitPoint = &Engine::GameObject::Create("Sit Point", &bicycle->Transform())->Transform();
    hub->handleTrigger = &Engine::GameObject::Create("Handle Trigger", &bicycle->Transform())->Transform();
    hub->doorReservator = bicycle->AddComponent<DoorReservator>();
    hub->health = bicycle->AddComponent<Health>();
    auto* modes = bicycle->AddComponent<SpecialVehicles::StreetVehicleModesHelper>();
    hub->streetVehicleModesHelper = modes;
    bicycle->SetActive(true);
    Engine::GameObject* rider = Pedestrian({0.0f, 0.0f, 3.0f});
    auto* driver = rider->AddComponent<SpecialVehicles::BicycleDriver>();
    Step();
    driver->RunDirectlySitting(*hub);
    modes->SetAIState();
    Step();
    // Without a rider in the saddle the check for an empty driver after the spray would pass for
    // nothing.
    ASSERT_EQ(hub->driver.Get(), &rider->Transform());
    auto* health = rider->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    // Aims at the middle of the bicycle's frame, 0.5 m above the ground, and not at the rider
    // himself.
    cannon->Transform().LookAt(frame->Transform().Position());

    Spray(1.0f);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_TRUE(rider->GetComponent<Player::RagdollHelper>()->Ragdolled());
    // A lower bound, as other damage on top of the water's 5 points is allowed here.
    EXPECT_GE(before - health->GetCurrentHealthNumeric(), 5.0f);
}

TEST_F(FiretruckCannonTest, AfterTheReleaseNothingInTheJetsPathIsTouched) {
    FireManager* fire = BurningCar({0.0f, 0.3f, 4.0f});
    Spray(1.0f);
    Release();
    // Read after Release, since the step inside it still belongs to the handover. The second that
    // follows must then neither raise the value nor let it fall back.
    const float cooled = fire->CurrentExtinguishDuration();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fire->CurrentExtinguishDuration(), cooled);
}

}  // namespace
}  // namespace App::Vehicles::Firetruck
