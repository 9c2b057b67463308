/*
 * Rides the motorbike template up to speed on flat ground, pulls the handbrake and checks that
 * both wheels draw a skid trail. The fixture builds the ground, marks the bike as ridden and swaps
 * the traffic AI for AIRider, which passes its commands to the bike on every physics step. The
 * test steers the ride by changing the rider's handbrake value and then stepping the world.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "game/templates/MotorbikeTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/TrailRenderer.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/motorbike/MotorbikeControl.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/car/SkidEffectControl.h"
#include "vehicles/car/WheelEffects.h"
#include "vehicles/traffic/ai/AICarBuilder.h"

namespace App {
namespace {

// An AI rider's commands on every physics step: full throttle, or the skid brake's pulled handbrake.
class AIRider : public Engine::Behaviour {
public:
    Engine::Ref<SpecialVehicles::MotorbikeControl> bike;
    float handbrake = 0.0f;
    // Any handbrake above zero also cuts the throttle: 0 gives full throttle and no brake, 1 gives
    // no throttle and full brake.
    void FixedUpdate() override { bike->Move(0.0f, handbrake > 0.0f ? 0.0f : 1.0f, 0.0f, handbrake); }
};

// The city's motorbike on flat ground, ridden by the AI.
class MotorbikeSkidTest : public Engine::EngineTest {
protected:
    MotorbikeSkidTest() {
        Tags::DeclareAll();
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({400.0f, 1.0f, 400.0f});
        // A box 1 m high centred at -0.5 has its top at y = 0, just below the bike's start at
        // 0.05.
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        bike = Engine::Instantiate(*Content::MotorbikeTemplate(), {0.0f, 0.05f, 0.0f});
        auto* hub = bike->GetComponent<Vehicles::VehicleComponents>();
        // Ridden, so that the parked-vehicle stopper leaves it alone.
        hub->driver = &Engine::GameObject::Create("Rider")->Transform();
        hub->vehicleModesHandler->SetMode(Vehicles::VehicleMode::AI);
        // This rider's commands, not the traffic AI's, which would brake a bike that has no lane.
        bike->Transform().Find(Vehicles::AICarBuilder::AIObjectName)->GameObject().SetActive(false);
        rider = bike->AddComponent<AIRider>();
        // Has to be set before the first physics step, because FixedUpdate uses the reference
        // without a check.
        rider->bike = bike->GetComponent<SpecialVehicles::MotorbikeControl>();
        skid = bike->GetComponent<Vehicles::SkidEffectControl>();
    }

    Engine::GameObject* bike = nullptr;
    AIRider* rider = nullptr;
    Vehicles::SkidEffectControl* skid = nullptr;
};

TEST_F(MotorbikeSkidTest, BrakingHardLeavesAMarkUnderEachWheel) {
    ASSERT_NE(skid, nullptr);
    StepSeconds(2.0f);
    // A bike that barely moves would have nothing to skid with, so the ride has to be real before
    // braking is judged.
    ASSERT_GT(glm::length(bike->GetComponent<Engine::Rigidbody>()->Velocity()), 3.0f) << "not under way";
    rider->handbrake = 1.0f;
    // The handbrake reaches the bike through the rider's FixedUpdate, so the world must step
    // before it acts.
    Step(2);
    skid->SetEffectEnabled(true);
    Step();
    ASSERT_TRUE(skid->SkidActive());
    const auto wheels = bike->GetComponentsInChildren<Vehicles::WheelEffects>();
    ASSERT_EQ(wheels.size(), 2u);
    StepSeconds(0.4f);
    for (const Vehicles::WheelEffects* wheel : wheels) {
        SCOPED_TRACE(wheel->GameObject().Name());
        EXPECT_TRUE(wheel->skidding());
        ASSERT_NE(wheel->SkidTrail(), nullptr);
        // Two positions make a single segment; more than two show that the trail kept growing
        // while the wheel slid.
        EXPECT_GT(wheel->SkidTrail()->GameObject().GetComponent<Engine::TrailRenderer>()->PositionCount(), 2)
            << "it marks the road";
    }
}

}  // namespace
}  // namespace App
