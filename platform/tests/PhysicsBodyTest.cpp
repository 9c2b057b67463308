/*
 * Checks rigid bodies against values worked out by hand: force modes, drag, gravity, constraints,
 * kinematic motion, sleep, centre of mass and write-back to transforms. The fixture makes unit
 * boxes without gravity or angular drag, so that only what a test applies changes their motion.
 * Expected numbers assume fixed steps of Dt, so tests advance by counted fixed steps rather than
 * by frames. Some calls show in the velocity at once and others only after a step, and the checks
 * around each step tell these apart.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Must equal the world's fixed step, since the expected velocities and the step counting are both
// worked out from it.
constexpr float Dt = 0.02f;

class PhysicsBodyTest : public EngineTest {
protected:
    // A unit box body floating free (no gravity) unless asked.
    Rigidbody* Body(const glm::vec3& position = {0, 0, 0}, float mass = 1.0f, bool gravity = false) {
        // The collider is a box of side 1, so two bodies touch when their centres are 1 apart.
        // Gravity and angular drag are set explicitly to keep the arithmetic in the tests exact.
        GameObject* go = GameObject::Create("Body");
        go->Transform().SetPosition(position);
        go->AddComponent<BoxCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(gravity);
        body->SetAngularDrag(0.0f);
        return body;
    }
    // Runs frames until exactly `count` more fixed steps have run.
    void FixedSteps(int count) {
        // The small margin keeps rounding in the summed clock from costing an extra step: two
        // steps from 0.10 aim at 0.139999, not 0.14. A frame of 1/60 s is shorter than a fixed
        // step, so it adds at most one and the count is not overshot.
        double target = world.Clock().fixedTime + count * Dt - 1e-6;
        while (world.Clock().fixedTime < target) Step();
    }
};

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsHandComputed) {
    struct Case {
        ForceMode mode;
        float immediate;  // velocity right after the call
        float afterStep;  // after one fixed step
    };
    // Mass 2, push of 10 along x.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f / 2.0f * Dt},
        {ForceMode::Acceleration, 0.0f, 10.0f * Dt},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    // Force divides by mass and scales with time, 10 / 2 * 0.02 = 0.1; Acceleration skips the
    // mass, giving 0.2. Impulse only divides by mass, giving 5, and VelocityChange applies the
    // full 10. The first two wait for the step, the others act at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = Body({0, 0, 0}, 2.0f);
        body->SetDrag(0.0f);
        FixedSteps(1);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body->Velocity().x, c.immediate, 1e-5f);
        FixedSteps(1);
        EXPECT_NEAR(body->Velocity().x, c.afterStep, 1e-5f);
        // A force acts for one step only.
        FixedSteps(1);
        EXPECT_NEAR(body->Velocity().x, c.afterStep, 1e-5f);
        // Removed at once, because the next case puts its body in the same place and the two would
        // collide.
        DestroyImmediate(&body->GameObject());
    }
}

TEST_F(PhysicsBodyTest, TorqueModesAndForceAtAPointSpinTheBody) {
    Rigidbody* body = Body();
    // With an inertia of 2 on each axis, an angular impulse of 4 gives 2 rad/s. VelocityChange
    // ignores the inertia and adds its full 1, making 3.
    body->SetInertiaTensor({2, 2, 2});
    body->AddTorque({0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 1e-5f);
    body->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->AngularVelocity().y, 3.0f, 1e-5f);
    body->SetAngularVelocity({0, 0, 0});
    // An impulse off the centre both moves and turns the body.
    body->AddForceAtPosition({0, 0, 1}, body->WorldCenterOfMass() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-5f);
    // The offset (1,0,0) crossed with the push (0,0,1) is (0,-1,0); divided by the inertia of 2
    // this is -0.5.
    EXPECT_NEAR(body->AngularVelocity().y, -0.5f, 1e-5f);
}

// Explosion: full force at the centre falling off linearly to nothing at the radius.
TEST_F(PhysicsBodyTest, ExplosionForceFallsOffWithDistance) {
    struct Case {
        float distance;
        float expectedSpeed;
    };
    // The speed is 100 * (1 - distance / 10), as the mass is 1: at 2.5 it is 75. Distance counts
    // to the body's centre; its nearest face at 2.0 would give 80. Beyond the radius nothing
    // happens.
    const Case cases[] = {{2.5f, 75.0f}, {5.0f, 50.0f}, {7.5f, 25.0f}, {12.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Rigidbody* body = Body({c.distance, 0, 0});
        body->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
        EXPECT_NEAR(glm::length(body->Velocity()), c.expectedSpeed, 1e-3f);
        if (c.expectedSpeed > 0) { EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-4f); }
        DestroyImmediate(&body->GameObject());
    }
    // The upwards modifier moves the blast's centre down: a body level with it is thrown up as well as away.
    Rigidbody* lifted = Body({5, 0, 0});
    // The direction is taken from (0,-5,0), so x and y share the speed equally, about 35.4 each.
    // The strength still uses the distance of 5 from the unmoved centre: the lowered one is 7.07
    // away and would give only about 29.
    lifted->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 5.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(lifted->Velocity().x, lifted->Velocity().y, 1e-3f);
    EXPECT_NEAR(glm::length(lifted->Velocity()), 50.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, DragFarAboveOneDampsWithoutReversing) {
    for (float drag : {0.0f, 0.5f, 5.0f, 50.0f, 500.0f}) {
        SCOPED_TRACE(drag);
        Rigidbody* body = Body();
        body->SetDrag(drag);
        body->SetAngularDrag(drag);
        body->SetVelocity({10, 0, 0});
        body->SetAngularVelocity({0, 5, 0});
        FixedSteps(5);
        // Each step divides the velocity by 1 + drag * Dt, which stays positive for any drag. At
        // 500 that is a division by 11, whereas multiplying by 1 - drag * Dt would give -9 and
        // reverse the body.
        float factor = std::pow(1.0f / (1.0f + drag * Dt), 5.0f);
        EXPECT_NEAR(body->Velocity().x, 10.0f * factor, 1e-3f);
        EXPECT_NEAR(body->AngularVelocity().y, 5.0f * factor, 1e-3f);
        EXPECT_GE(body->Velocity().x, 0.0f);
        DestroyImmediate(&body->GameObject());
    }
}

TEST_F(PhysicsBodyTest, GravityFallMatchesFreeFall) {
    Rigidbody* body = Body({0, 100, 0}, 1.0f, true);
    body->SetDrag(0.0f);
    // Fifty steps are one second, so the speed is 9.81. Velocity is updated before position, which
    // makes the fall about 5.0 m.
    FixedSteps(50);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    EXPECT_LT(body->Transform().Position().y, 95.5f);
    // Without gravity nothing changes the speed any more, so the body keeps falling at the rate it
    // had.
    Physics::SetGravity({0, 0, 0});
    FixedSteps(5);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsBodyTest, FreezesHoldPositionAndRotationAxes) {
    Rigidbody* body = Body();
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body->AddForce({10, 10, 0}, ForceMode::VelocityChange);
    body->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    FixedSteps(10);
    EXPECT_NEAR(body->Transform().Position().x, 0.0f, 1e-5f);
    // The free axis shows that the push did arrive: 10 m/s for 0.2 s is about 2 m, while x stays
    // put.
    EXPECT_GT(body->Transform().Position().y, 1.0f);
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 0.0f, 1e-5f);
    // An exact comparison: frozen rotation must not drift even by rounding.
    EXPECT_EQ(body->Transform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PhysicsBodyTest, KinematicToggledAtRunTime) {
    Rigidbody* body = Body({0, 10, 0}, 1.0f, true);
    body->SetIsKinematic(true);
    FixedSteps(10);
    EXPECT_EQ(body->Transform().Position().y, 10.0f);
    // The push is dropped, not stored. Were it kept, the body would shoot upwards once it is
    // dynamic again instead of falling at about 1.96 m/s after ten steps.
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    body->SetIsKinematic(false);
    FixedSteps(10);
    EXPECT_LT(body->Transform().Position().y, 10.0f);
    EXPECT_LT(body->Velocity().y, -1.0f);
}

TEST_F(PhysicsBodyTest, WritingThePoseOfADynamicBodyKeepsItsVelocity) {
    Rigidbody* body = Body();
    body->SetVelocity({3, 0, 0});
    FixedSteps(2);
    body->Transform().SetPosition({0, 50, 0});
    body->Transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    FixedSteps(1);
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->Transform().Position().y, 50.0f, 1e-4f);
    // The step runs on from the written pose, so x is one step of travel, 3 * 0.02 = 0.06, from
    // the new place.
    EXPECT_NEAR(body->Transform().Position().x, 3.0f * Dt, 1e-4f);
    body->MovePosition({10, 50, 0});
    FixedSteps(1);
    // On a dynamic body MovePosition acts as a jump: the body lands on 10, then travels its usual
    // 0.06. The distance jumped does not turn into velocity.
    EXPECT_NEAR(body->Transform().Position().x, 10.0f + 3.0f * Dt, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
}

// A kinematic body that appears away from the origin has not moved there: nothing it touches is flung.
TEST_F(PhysicsBodyTest, NewKinematicBodyStartsAtRest) {
    Rigidbody* platform = Body({0, 5, 0});
    platform->SetIsKinematic(true);
    // Starts 0.1 inside the platform, whose top is at 5.5, so it must be eased out to rest at 6.0.
    // If the platform's first placement counted as movement, 5 m in one step would be 250 m/s and
    // would fling the crate.
    Rigidbody* crate = Body({0, 5.9f, 0}, 1.0f, true);
    FixedSteps(1);
    EXPECT_EQ(platform->Velocity(), glm::vec3(0.0f));
    FixedSteps(20);
    EXPECT_NEAR(crate->Transform().Position().y, 6.0f, 0.05f);
    EXPECT_LT(glm::length(crate->Velocity()), 0.1f);
}

// A kinematic body moved with MovePosition carries the velocity of the move and pushes what is in its way.
TEST_F(PhysicsBodyTest, KinematicMovePositionPushesDynamicBodies) {
    Rigidbody* pusher = Body({0, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* box = Body({1.1f, 0, 0});
    for (int i = 1; i <= 25; ++i) {
        // Each target is 0.04 further on, which over 0.02 s is 2 m/s. The gap to the box is 0.1,
        // so contact comes after the third move and the box is pushed from there.
        pusher->MovePosition({0.04f * i, 0, 0});
        FixedSteps(1);
        if (i == 1) { EXPECT_NEAR(pusher->Velocity().x, 2.0f, 1e-3f); }
    }
    EXPECT_NEAR(pusher->Transform().Position().x, 1.0f, 1e-4f);
    EXPECT_GT(box->Transform().Position().x, 1.9f);
    // A step without a new target leaves the body where it is, and its velocity returns to zero.
    FixedSteps(1);
    EXPECT_NEAR(pusher->Velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsBodyTest, SleepingBodiesAreNotWrittenAndWakeOnDemand) {
    Rigidbody* body = Body({0, 5, 0});
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    FixedSteps(3);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->SetVelocity({0, 1, 0});
    // One metre per second for 0.1 s reaches about 5.1, so the woken body really is simulated.
    FixedSteps(5);
    EXPECT_GT(body->Transform().Position().y, 5.05f);
}

TEST_F(PhysicsBodyTest, CentreOfMassFollowsCollidersUnlessSet) {
    GameObject* go = GameObject::Create("Lopsided");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    go->AddComponent<BoxCollider>();
    GameObject* weight = GameObject::Create("Weight", &go->Transform());
    weight->Transform().SetLocalPosition({3, 0, 0});
    weight->AddComponent<BoxCollider>();
    // The child's box belongs to the parent's body. Two equal boxes at 0 and 3 balance at 1.5, and
    // the value is current without a step.
    EXPECT_NEAR(body->CenterOfMass().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 1.5f, 1e-4f);
    body->SetCenterOfMass({0, -0.5f, 0});
    EXPECT_NEAR(body->WorldCenterOfMass().y, -0.5f, 1e-4f);
    // Moving the centre of mass changes how the body turns, not where the object is.
    EXPECT_EQ(go->Transform().Position(), glm::vec3(0.0f));
    // Spinning about the set centre leaves that point in place.
    body->SetAngularVelocity({0, 0, 3});
    FixedSteps(10);
    EXPECT_NEAR(body->WorldCenterOfMass().y, -0.5f, 1e-3f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.0f, 1e-3f);
    body->ResetCenterOfMass();
    // The centre is given in local space, so the turn made above does not alter its distance of
    // 1.5.
    EXPECT_NEAR(glm::length(body->CenterOfMass()), 1.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, AngularVelocityIsLimited) {
    Rigidbody* body = Body();
    EXPECT_EQ(body->MaxAngularVelocity(), 7.0f);
    body->SetAngularVelocity({0, 100, 0});
    // The limit applies as soon as a velocity is set. The torque below is checked after a step
    // instead, against the raised limit.
    EXPECT_NEAR(body->AngularVelocity().y, 7.0f, 1e-4f);
    body->SetMaxAngularVelocity(50.0f);
    body->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 50.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, LocalVelocityIsInTheBodysAxes) {
    Rigidbody* body = Body();
    body->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    FixedSteps(1);
    body->SetLocalVelocity({0, 0, 2});
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->LocalVelocity().z, 2.0f, 1e-4f);
    body->SetAngularVelocity({0, 1, 0});
    // Spin adds to the linear velocity: (0,1,0) crossed with the offset (0,0,1) is 1 along x, on
    // top of the 2 from above.
    EXPECT_NEAR(body->GetPointVelocity(body->WorldCenterOfMass() + glm::vec3(0, 0, 1)).x, 2.0f + 1.0f, 1e-4f);
}

// A small fast body crosses a thin wall between two steps unless it is swept.
TEST_F(PhysicsBodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode gets its own world, so this one is stepped directly; FixedSteps would advance
        // the fixture's world instead.
        World local;
        GameObject* wall = GameObject::Create("Wall");
        wall->Transform().SetPosition({0, 0, 10});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
        GameObject* shot = GameObject::Create("Shot");
        shot->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = shot->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetCollisionDetection(mode);
        // At 150 m/s a fixed step covers 3 m, so the ball's centre goes from 9 to 12. It would
        // touch the wall only between 9.85 and 10.15, which no step lands on.
        body->SetVelocity({0, 0, 150});
        for (int i = 0; i < 30; ++i) local.Step(1.0f / 60.0f);
        bool stopped = shot->Transform().Position().z < 10.0f;
        EXPECT_EQ(stopped, mode == CollisionDetectionMode::Continuous);
    }
}

// A body under another body is written after it: each ends where its own simulation put it.
TEST_F(PhysicsBodyTest, NestedBodiesAreWrittenBackParentFirst) {
    // The order matters because writing the parent's transform carries its children along. The
    // child is written afterwards, so its own world position stands and its local height grows by
    // the distance the parent fell.
    Rigidbody* parent = Body({0, 10, 0}, 1.0f, true);
    GameObject* childObject = GameObject::Create("Child", &parent->Transform());
    childObject->Transform().SetLocalPosition({3, 0, 0});
    childObject->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* child = childObject->AddComponent<Rigidbody>();
    child->SetUseGravity(false);
    FixedSteps(25);
    float fallen = 10.0f - parent->Transform().Position().y;
    EXPECT_GT(fallen, 1.0f);
    // The child floats: its world height stays, though its parent fell.
    EXPECT_NEAR(childObject->Transform().Position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(childObject->Transform().LocalPosition().y, fallen, 1e-3f);
}

TEST_F(PhysicsBodyTest, BadSettingsAreRefused) {
    Rigidbody* body = Body();
    EXPECT_THROW(body->SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(body->SetDrag(-1.0f), std::invalid_argument);
    EXPECT_THROW(body->SetInertiaTensor({-1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(body->GetComponent<BoxCollider>()->SetSize({-1, 1, 1}), std::invalid_argument);
    // Layers run from 0 to 31, so 32 is the first index refused.
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), std::out_of_range);
}

}  // namespace
}  // namespace Engine
