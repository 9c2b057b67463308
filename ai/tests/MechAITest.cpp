/*
 * These tests build a complete enemy mech near a player and watch how its states drive its legs,
 * cabin and guns. Some let the state machine run and step frames through falling, idling, walking
 * and attacking. Others stop the machine and call `Move` themselves, then read the input that
 * reached the walking controller and the point the cabin was told to aim at. `MakeMech` keeps a
 * strict order: assemble the inactive body, activate it, then initialise and spawn it.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AIStateMachine.h"
#include "ai/tests/fixtures/WarVehicleScene.h"
#include "ai/war/MechAIController.h"
#include "ai/war/MechAIStateDeploy.h"
#include "ai/war/MechAIStateMachine.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/mech/MechCabinRotator.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechJetpack.h"

namespace App::AI {
namespace {

using Engine::Mathf;
using SpecialVehicles::MechCabinRotator;
using SpecialVehicles::MechController;
using Testing::WarGun;

// The enemy mech's body as a spawner gets it: a body standing on its feet with its health, agent and walking
// controller, a slow cabin with a 90° arc either side carrying two guns of 40 m, the eye above, and for an airborne
// mech its jetpack; initialised and spawned.
struct TestMech {
    // The pointers refer to objects in the test world and dangle once the mech is destroyed; this
    // struct does not own them.
    MechAIController* ai = nullptr;
    MechCabinRotator* cabin = nullptr;
    std::vector<WarGun> guns;

    template <class State>
    bool In() const {
        return Testing::IsIn<State>(*ai);
    }
    Engine::Transform& Body() const { return ai->Transform(); }
    MechController& Mech() const { return *ai->Mech(); }
    Engine::NavMeshAgent& Agent() const { return *ai->NavMeshAgent(); }
    // The point the cabin is ordered to look at. The cabin turns toward it over time, so its own
    // forward direction can lag behind.
    glm::vec3 CabinAim() const { return cabin->localVirtualTarget->Position(); }
};

class MechAITest : public Engine::EngineTest {
protected:
    // Built before a test body runs. At 100 m the player starts far outside the guns' 40 m, and
    // tests that need it closer move it before making the mech.
    Engine::GameObject& player = Testing::BuildWarVehicleScene(world, {0.0f, 0.0f, 100.0f});

    // One gun is built per entry in `gunRanges`, the first on the left and the others on the
    // right. An empty list gives a mech without guns.
    TestMech MakeMech(const glm::vec3& at, bool airborne = false, std::vector<float> gunRanges = {40.0f, 40.0f}) {
        TestMech mech;
        Engine::GameObject* body = Engine::GameObject::Create("Mech");
        // Put together inactive, as a template is: the controller binds what the body carries when it is made.
        body->SetActive(false);
        auto* rigidbody = body->AddComponent<Engine::Rigidbody>();
        rigidbody->SetMass(6000.0f);
        rigidbody->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
        // Physics does not move the body at first. The deploy state is expected to release it for
        // the fall, and idling to take it back.
        rigidbody->SetIsKinematic(true);
        auto* box = body->AddComponent<Engine::BoxCollider>();
        box->SetSize({2.0f, 3.0f, 1.6f});
        // Half of the 3 m height, so the bottom of the box sits at the body's origin and the mech
        // stands on its feet.
        box->SetCenter({0.0f, 1.5f, 0.0f});
        body->AddComponent<Health>();
        Engine::GameObject* cabin = Engine::GameObject::Create("Cabin", &body->Transform());
        cabin->Transform().SetLocalPosition({0.0f, 3.3f, 0.0f});
        mech.cabin = cabin->AddComponent<MechCabinRotator>();
        // Slow enough to be caught on its way round.
        mech.cabin->horizontalSpeed = 1.0f;
        // A child of the body and not of the cabin: below the cabin, the aim point would swing
        // along with the turn it is meant to guide.
        mech.cabin->localVirtualTarget = &Engine::GameObject::Create("CabinAim", &body->Transform())->Transform();
        for (std::size_t i = 0; i < gunRanges.size(); ++i)
            mech.guns.push_back(Testing::MakeWarGun(cabin->Transform(), {i == 0 ? -1.15f : 1.15f, 0.0f, 0.5f},
                                                    GunType::Minigun, gunRanges[i]));
        // Added before the controllers, which bind what the body already carries. Its presence is
        // what separates an airborne mech from a walking one here.
        if (airborne) body->AddComponent<SpecialVehicles::MechJetpack>();
        Testing::AddWarAgent(*body);
        body->AddComponent<MechController>();
        mech.ai = body->AddComponent<MechAIController>();
        Engine::GameObject* eye = Engine::GameObject::Create("RaycastPosition", &body->Transform());
        eye->Transform().SetLocalPosition({0.0f, 4.2f, 0.5f});
        // Set by hand, since the eye is made after the AI controller; it has to be in place before
        // the mech is initialised.
        mech.ai->raycastPosition = &eye->Transform();
        body->SetActive(true);
        // Initialisation has to follow activation and precede the spawn, which sets the mech down
        // at its point.
        mech.ai->Initialize();
        mech.ai->Spawn(at);
        return mech;
    }

    // A mech whose machine stands still, so that the test calls its body's steps itself.
    TestMech MakeHeldMech(const glm::vec3& at) {
        TestMech mech = MakeMech(at);
        // Stopped before the first frame, so no state gives the body orders that would mix with
        // those of the test.
        mech.ai->StateMachine()->SetIsRunning(false);
        Step();
        return mech;
    }

    // A point at that distance and bearing (degrees right of +Z) from the origin, on the ground.
    static glm::vec3 Bearing(float degrees, float distance) {
        // A positive angle turns +Z toward +X: 90 degrees at 20 m gives (20, 0, 0).
        return Mathf::Euler(0.0f, degrees, 0.0f) * glm::vec3(0.0f, 0.0f, distance);
    }
};

TEST_F(MechAITest, AnAirborneMechFallsInDeployAndIdlesOnTheMeshTheFrameAfterItLands) {
    TestMech mech = MakeMech({0.0f, 30.0f, 0.0f}, true);
    EXPECT_TRUE(mech.ai->IsAirborne());
    // The agent stays off in the air, as it would otherwise tie the body to the mesh.
    EXPECT_FALSE(mech.Agent().IsEnabled());
    Step();
    ASSERT_TRUE(mech.In<MechAIStateDeploy>());
    EXPECT_FALSE(mech.Mech().Rigidbody()->IsKinematic());
    // The cast relies on the assertion just above that the current state is the deploy state.
    const auto* deploy = static_cast<MechAIStateDeploy*>(mech.ai->StateMachine()->Current());
    // Counts up to 600 frames, so a mech that does not land fails the next assertion instead of
    // hanging the test.
    int frames = 0;
    while (!deploy->IsLanded() && frames++ < 600) Step();
    ASSERT_TRUE(deploy->IsLanded());
    EXPECT_LT(mech.Body().Position().y, 1.0f);
    // Landing is noticed in one frame and the state changes in the next, so the mech is still
    // deploying here.
    EXPECT_TRUE(mech.In<MechAIStateDeploy>());
    Step();
    EXPECT_TRUE(mech.In<MechAIStateIdle>());
    EXPECT_TRUE(mech.Agent().IsEnabled());
    EXPECT_TRUE(mech.Agent().IsStopped());
    EXPECT_TRUE(mech.Mech().Rigidbody()->IsKinematic());
}

TEST_F(MechAITest, AWalkingMechStartsIdleOnTheMeshAndWalksTowardThePlayer) {
    // At 55 m the player is beyond the guns' 40 m, so the mech has to walk and cannot attack from
    // where it stands.
    player.Transform().SetPosition({0.0f, 0.0f, 55.0f});
    TestMech mech = MakeMech({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(mech.ai->IsAirborne());
    EXPECT_TRUE(mech.Agent().IsEnabled());
    EXPECT_TRUE(mech.Mech().IsActive());
    EXPECT_EQ(mech.cabin->Type, MechCabinRotator::ControlType::Target);
    EXPECT_FLOAT_EQ(mech.Agent().Speed(), mech.Mech().MaxForwardSpeed);
    Step();
    EXPECT_TRUE(mech.In<MechAIStateIdle>());
    // The machine needs one frame to enter idle and another to choose what follows.
    Step();
    EXPECT_TRUE(mech.In<MechAIStateGoToWeaponRange>());
    StepSeconds(2.0f);
    EXPECT_GT(mech.Body().Position().z, 5.0f);
    EXPECT_GT(mech.Mech().MoveInput().y, 0.0f);
}

TEST_F(MechAITest, TheMechTurnsOnlyForADirectionMoreThanTenDegreesOff) {
    struct Case {
        float bearing;
        glm::vec2 input;  // turn, forward, as the walking controller keeps them (at most 1 long)
    };
    // Full turn and full forward together have length √2. Cut to length 1, each becomes √0.5,
    // about 0.707.
    const float diagonal = glm::sqrt(0.5f);
    TestMech mech = MakeHeldMech({0.0f, 0.0f, 0.0f});
    for (const Case c : {Case{8.0f, {0.0f, 1.0f}}, Case{-8.0f, {0.0f, 1.0f}}, Case{12.0f, {diagonal, diagonal}},
                         Case{-12.0f, {-diagonal, diagonal}}}) {
        SCOPED_TRACE(c.bearing);
        // No frame runs between the rows, so the body keeps facing +Z and each bearing is also its
        // angle off the mech's nose.
        mech.ai->Move(Bearing(c.bearing, 1.0f));
        EXPECT_NEAR(mech.Mech().MoveInput().x, c.input.x, 1e-5f);
        EXPECT_NEAR(mech.Mech().MoveInput().y, c.input.y, 1e-5f);
    }
    // A zero direction has no bearing. It must stop the mech, clearing the input left by the last
    // row.
    mech.ai->Move(glm::vec3(0.0f));
    EXPECT_EQ(mech.Mech().MoveInput(), glm::vec2(0.0f));
}

TEST_F(MechAITest, WhileWalkingTheCabinTracksAPlayerWithinFiftyMetresElseLooksAhead) {
    struct Case {
        float distance;
        bool tracked;
    };
    TestMech mech = MakeHeldMech({0.0f, 0.0f, 0.0f});
    for (const Case c : {Case{60.0f, false}, Case{45.0f, true}}) {
        SCOPED_TRACE(c.distance);
        // Beyond the guns' 40 m either way.
        player.Transform().SetPosition(Bearing(30.0f, c.distance));
        mech.ai->Move({0.0f, 0.0f, 1.0f});
        // Untracked, the aim is a point 1 m ahead of the body. The player stands 30 degrees to the
        // side, so the two targets cannot be confused.
        const glm::vec3 expected = c.tracked ? player.Transform().Position() : mech.Body().Position() + mech.Body().Forward();
        EXPECT_LT(glm::distance(mech.CabinAim(), expected), 1e-3f);
    }
}

TEST_F(MechAITest, AnAttackingMechFiresBeforeItsCabinPointsAtThePlayerAndTurnsInPlace) {
    // Square to its right, in range: beyond half the cabin's arc.
    player.Transform().SetPosition(Bearing(90.0f, 20.0f));
    TestMech mech = MakeMech({0.0f, 0.0f, 0.0f});
    // One frame for idle and one for the attack, in which the guns already have to fire.
    Step(2);
    ASSERT_TRUE(mech.In<MechAIStateAttack>());
    for (const WarGun& gun : mech.guns) EXPECT_GT(*gun.shots, 0);
    // A dot product above 0.5 means the cabin is within 60 degrees of straight ahead, so it is
    // still over 30 degrees short of the player at 90 although shots have been fired.
    EXPECT_GT(glm::dot(mech.cabin->Transform().Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.5f);
    // Full turn to the right with no forward part: in range, the mech turns on the spot.
    EXPECT_EQ(mech.Mech().MoveInput(), glm::vec2(1.0f, 0.0f));
}

TEST_F(MechAITest, TheWeaponRangeIsTheMeanOfItsWeaponsWithNoFallback) {
    struct Case {
        std::vector<float> ranges;
        float expected;
    };
    // Ranges of 30 and 50 average to 40. No guns must give 0 and not a division by zero, and guns
    // of range 0 stay at 0 with no default put in.
    for (const Case& c : {Case{{}, 0.0f}, Case{{0.0f, 0.0f}, 0.0f}, Case{{30.0f, 50.0f}, 40.0f}}) {
        SCOPED_TRACE(c.ranges.size());
        TestMech mech = MakeMech({0.0f, 0.0f, 0.0f}, false, c.ranges);
        EXPECT_FLOAT_EQ(mech.ai->WeaponRange(), c.expected);
        // Each row spawns its mech at the same point, so the previous one has to be gone first.
        Engine::DestroyImmediate(&mech.ai->GameObject());
    }
}

}  // namespace
}  // namespace App::AI
