/*
 * Puts AI riders on a flat navigation mesh through mode switches, chases and paralysis, and checks
 * where the body, the agent's destination and the handlebar end up. MakeVehicle assembles a
 * vehicle with its control off, and each test claims it through the mode switch. The first test is
 * one continuous ride, each stage starting from the state the last one left; the second calls
 * Update by hand to follow the handlebar frame by frame.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/street/AIBicycleController.h"
#include "special_vehicles/street/AIStreetVehicleController.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {
namespace {

// A 40 x 40 m floor with its navigation mesh, the player standing in a corner and a street vehicle of the
// kind in the middle, its AI rider control and agent off until the mode switch claims it for AI.
class AIStreetVehicleTest : public Engine::EngineTest {
protected:
    AIStreetVehicleTest() {
        Tags::DeclareAll();
        Engine::NavMeshBuildInput floor;
        // Centred half a metre down and 1 m thick, the box has its top at y = 0, where the player
        // stands.
        floor.AddBox({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        world.Module<Engine::NavigationWorld>().SetNavMesh(
            Engine::NavMeshBuilder::Build(floor, Engine::NavMeshBuildSettings::Humanoid()));
        player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        player->Transform().SetPosition({12.0f, 0.0f, 12.0f});
    }

    template <class Controller>
    Controller* MakeVehicle(VehicleType type) {
        root = Engine::GameObject::Create("StreetVehicle");
        // Kept inactive while it is put together, so that the components wake with the hub's type
        // set and their siblings in place.
        root->SetActive(false);
        root->AddComponent<Engine::Rigidbody>();
        hub = root->AddComponent<Vehicles::VehicleComponents>();
        hub->type = type;
        if (type == VehicleType::Bicycle) root->AddComponent<BicycleAnimator>();
        auto* agent = root->AddComponent<Engine::NavMeshAgent>();
        agent->SetSpeed(3.0f);
        agent->SetEnabled(false);
        auto* control = root->AddComponent<Controller>();
        control->SetEnabled(false);
        modes = root->AddComponent<StreetVehicleModesHelper>();
        root->SetActive(true);
        // One step lets the first-frame work of the components run before a test uses them.
        Step();
        return control;
    }
    Engine::NavMeshAgent* Agent() const { return root->GetComponent<Engine::NavMeshAgent>(); }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* root = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    StreetVehicleModesHelper* modes = nullptr;
};

TEST_F(AIStreetVehicleTest, AnAIRiderWandersTheNavigationMeshChasesThePlayerAndStopsWhenTheRideEnds) {
    auto* control = MakeVehicle<AIGyroboardController>(VehicleType::Gyroboard);
    modes->SetAIState();
    EXPECT_TRUE(control->IsEnabled());
    EXPECT_TRUE(Agent()->IsEnabled());
    const glm::vec3 start = root->Transform().Position();
    StepSeconds(3.0f);
    // At the 3 m/s set on the agent, three seconds make 9 m at most, so 2 m leaves room for turns.
    EXPECT_GT(glm::distance(root->Transform().Position(), start), 2.0f) << "wandered";
    EXPECT_LT(glm::length(glm::vec2(root->Transform().Position().x, root->Transform().Position().z)), 21.0f)
        << "stays on the floor";

    control->SetFollowingPlayer(true);
    // The player is 17 m from the centre and the rider has gone at most 9 m, so 26 m at worst; 12
    // s at 3 m/s cover 36.
    StepSeconds(12.0f);
    EXPECT_LT(glm::distance(root->Transform().Position(), player->Transform().Position()), 2.0f) << "caught up";
    player->Transform().SetPosition({-12.0f, 0.0f, 12.0f});
    // A single step has to be enough for the player's new place to become the destination.
    Step();
    EXPECT_LT(glm::distance(Agent()->Destination(), player->Transform().Position()), 0.5f) << "re-targeted";

    control->SetFollowingPlayer(false);
    // Checked without a step in between, so SetFollowingPlayer itself has to pick the new
    // destination.
    EXPECT_GT(glm::distance(Agent()->Destination(), player->Transform().Position()), 0.5f) << "wanders off at once";

    control->Paralyze(1.0f);
    Step();
    EXPECT_TRUE(Agent()->IsStopped());
    // Runs a tenth of a second past the paralysis, so that frame rounding cannot decide the
    // result.
    StepSeconds(1.1f);
    EXPECT_FALSE(Agent()->IsStopped());

    // The chase is switched on again first, or its end could not be seen.
    control->SetFollowingPlayer(true);
    modes->SetFreeState();
    EXPECT_FALSE(control->FollowingPlayer()) << "leaving AI ends the chase";
    EXPECT_FALSE(Agent()->IsEnabled());
    EXPECT_EQ(hub->GetFollowingVehicle(), nullptr) << "the hub's slot was not filled here";
}

TEST_F(AIStreetVehicleTest, TheHandlebarFollowsHalfTheTurningRateWithinItsLimits) {
    auto* control = MakeVehicle<AIBicycleController>(VehicleType::Bicycle);
    hub->aIBicycleController = control;
    EXPECT_EQ(hub->GetFollowingVehicle(), control);
    auto* animator = root->GetComponent<BicycleAnimator>();
    animator->handles = &Engine::GameObject::Create("Handlebar", &root->Transform())->Transform();
    // A controller that measured its first turn from 0 instead of from this heading would swing
    // the bar on the first update.
    root->Transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
    modes->SetAIState();
    // With the agent stopped, only the Rotate calls below turn the vehicle.
    Agent()->SetIsStopped(true);
    control->Update();
    EXPECT_NEAR(animator->handles->LocalEulerAngles().y, 0.0f, 0.01f) << "no jump on enabling";
    const float dt = Engine::Time::DeltaTime();
    // Turning fast: the handlebar turns toward 30 degrees, never faster than 100 degrees per second.
    for (int frame = 0; frame < 60; ++frame) {
        // At 60 frames a second this is 120 degrees per second; half of that is 60, well over the
        // limit of 30.
        root->Transform().Rotate({0.0f, 1.0f, 0.0f}, 2.0f);
        control->Update();
        // Euler angles may read 350 for -10, so the angle is made signed before it is compared.
        const float bar = Engine::Mathf::DeltaAngle(0.0f, animator->handles->LocalEulerAngles().y);
        // With a frame of 0.02 s the bar may reach 2 degrees after the first frame, and the limit
        // of 30 takes over from the fifteenth.
        EXPECT_LE(bar, std::min(30.0f, 100.0f * dt * static_cast<float>(frame + 1)) + 0.01f);
    }
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, animator->handles->LocalEulerAngles().y), 30.0f, 0.01f);

    control->Paralyze(1.0f);
    EXPECT_TRUE(Agent()->IsStopped());
    // No step has run since Paralyze, so the call itself straightens the bar.
    EXPECT_NEAR(animator->handles->LocalEulerAngles().y, 0.0f, 0.01f) << "wheels and bar still";
}

}  // namespace
}  // namespace App::SpecialVehicles
