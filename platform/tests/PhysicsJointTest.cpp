/*
 * The tests build a few bodies in a world, attach one joint, step the simulation and then compare
 * poses, angles or velocities with what the constraint allows. Bodies come from the fixture's
 * helper, with gravity and angular drag out of the way unless a test wants gravity. Most tests
 * take a few steps before disturbing anything, so that the joint is linked in its rest pose first.
 * A push or teleport follows, and the tolerances leave room for solver error.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringJoint.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Sits on one of two linked bodies. The test only asks whether the count is above zero, so
// repeated enters do no harm.
class ContactCounter : public Behaviour {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

class PhysicsJointTest : public EngineTest {
protected:
    // The cube is 0.8 m wide, so bodies a metre or more apart start without touching. Gravity is
    // off by default, which leaves the joint and the test's own pushes as the causes of motion.
    // The returned component belongs to its GameObject, so callers must not delete it.
    Rigidbody* Body(const std::string& name, const glm::vec3& position, bool gravity = false) {
        GameObject* go = GameObject::Create(name);
        go->Transform().SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetAngularDrag(0.0f);
        return body;
    }
};

// Whatever the joint, the two bodies it links pass through each other unless collisions are enabled.
TEST_F(PhysicsJointTest, LinkedBodiesDoNotCollide) {
    struct Case {
        const char* name;
        std::function<Joint*(GameObject&)> add;
    };
    const Case cases[] = {
        {"fixed", [](GameObject& g) -> Joint* { return g.AddComponent<FixedJoint>(); }},
        {"hinge", [](GameObject& g) -> Joint* { return g.AddComponent<HingeJoint>(); }},
        {"character", [](GameObject& g) -> Joint* { return g.AddComponent<CharacterJoint>(); }},
        {"configurable", [](GameObject& g) -> Joint* { return g.AddComponent<ConfigurableJoint>(); }},
        {"spring", [](GameObject& g) -> Joint* { return g.AddComponent<SpringJoint>(); }},
    };
    for (const Case& c : cases) {
        for (bool enableCollision : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (enableCollision ? " with collisions" : ""));
            // A world for each case keeps the bodies of earlier cases from adding contacts. It is
            // stepped directly below, not through the fixture.
            World local;
            Rigidbody* a = Body("A", {0, 0, 0});
            // With centres 0.3 m apart and cubes 0.8 m wide, the two overlap by 0.5 m from the
            // start, so a contact is certain unless the joint suppresses it.
            Rigidbody* b = Body("B", {0.3f, 0, 0});
            auto* counter = b->GameObject().AddComponent<ContactCounter>();
            Joint* joint = c.add(a->GameObject());
            joint->SetConnectedBody(b);
            joint->SetEnableCollision(enableCollision);
            for (int i = 0; i < 10; ++i) local.Step(1.0f / 60.0f);
            EXPECT_TRUE(joint->IsLinked());
            // Comparing with the flag checks both directions: no contact when collisions are off,
            // at least one when they are on.
            EXPECT_EQ(counter->enters > 0, enableCollision);
        }
    }
}

TEST_F(PhysicsJointTest, FixedJointCarriesTheConnectedBody) {
    Rigidbody* a = Body("A", {0, 0, 0});
    Rigidbody* b = Body("B", {2, 0, 0});
    a->GameObject().AddComponent<FixedJoint>()->SetConnectedBody(b);
    Step(2);
    // Only A gets the 5 m/s. The masses are equal, so the pair's centre moves at about 2.5 m/s
    // while B swings backwards around it, which is why B is expected past 1.5 m and not 2.5 m.
    a->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    StepSeconds(1.0f);
    EXPECT_GT(b->Transform().Position().z, 1.5f);
    EXPECT_NEAR(glm::distance(a->Transform().Position(), b->Transform().Position()), 2.0f, 0.02f);
}

// When the connected body goes, the joint holds on to the world where the anchor was.
TEST_F(PhysicsJointTest, JointWhoseConnectedBodyIsDestroyedLinksToTheWorld) {
    Rigidbody* lamp = Body("Lamp", {0, 2, 0}, true);
    Rigidbody* post = Body("Post", {0, 3, 0});
    post->SetIsKinematic(true);
    auto* joint = lamp->GameObject().AddComponent<FixedJoint>();
    joint->SetConnectedBody(post);
    Step(10);
    EXPECT_NEAR(lamp->Transform().Position().y, 2.0f, 0.02f);
    // From here on post is a dangling pointer. The joint reports unlinked at once and links to the
    // world only in a later step.
    DestroyImmediate(&post->GameObject());
    EXPECT_FALSE(joint->IsLinked());
    StepSeconds(1.0f);
    EXPECT_TRUE(joint->IsLinked());
    EXPECT_NEAR(lamp->Transform().Position().y, 2.0f, 0.05f);
}

// A ragdoll's joints while its bones are animated: between two kinematic bodies nothing is linked, and once the
// bodies turn dynamic the link holds them as they stood when the joint first could link, whatever the animation
// did to them since.
TEST_F(PhysicsJointTest, JointBetweenKinematicBodiesLinksOnceOneTurnsDynamicFromItsFirstFrames) {
    Rigidbody* a = Body("A", {0, 0, 0});
    Rigidbody* b = Body("B", {1, 0, 0});
    a->SetIsKinematic(true);
    b->SetIsKinematic(true);
    auto* joint = a->GameObject().AddComponent<FixedJoint>();
    joint->SetConnectedBody(b);
    Step(3);
    EXPECT_FALSE(joint->IsLinked());
    // Stands in for the animation: the distance grows from 1 m to 2 m after the joint has already
    // noted its rest pose.
    b->Transform().SetPosition({2, 0, 0});
    Step(3);
    EXPECT_FALSE(joint->IsLinked());

    a->SetIsKinematic(false);
    b->SetIsKinematic(false);
    StepSeconds(1.0f);
    EXPECT_TRUE(joint->IsLinked());
    // The distance returns to the original 1 m, not the 2 m at which the bodies turned dynamic.
    EXPECT_NEAR(glm::distance(a->Transform().Position(), b->Transform().Position()), 1.0f, 0.05f);

    a->SetIsKinematic(true);
    b->SetIsKinematic(true);
    Step(3);
    EXPECT_FALSE(joint->IsLinked());
}

// A kinematic body without colliders stays out of the simulation, yet reads as where its transform is, is hit
// as soon as it gets a collider, and reports the velocity of a MovePosition.
TEST_F(PhysicsJointTest, KinematicBodyWithoutCollidersKeepsItsPoseVelocityAndQueries) {
    GameObject* go = GameObject::Create("Bone");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Step(2);
    go->Transform().SetPosition({0, 1, 0});
    // Read before any step, so the position has to come from the transform and not from the last
    // simulated pose.
    EXPECT_NEAR(body->Position().y, 1.0f, 1e-5f);
    Step(2);
    go->Transform().SetPosition({0, 2, 0});
    EXPECT_NEAR(body->Position().y, 2.0f, 1e-5f);

    PhysicsWorld& physics = World::Current().Module<PhysicsWorld>();
    // Moving 0.1 m within a step of 0.02 s gives 0.1 / 0.02 = 5 m/s. The physics world is stepped
    // by hand to fix that step length.
    body->MovePosition({0.1f, 2, 0});
    physics.FixedStep(0.02f);
    EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-3f);
    // No new move was requested, so the velocity must fall back to zero and not linger.
    physics.FixedStep(0.02f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-5f);

    go->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(PhysicsJointTest, HingeTurnsAboutItsAxisWithinLimitsAndUnderMotor) {
    // A door 2 m wide hinged to the world at its left edge, turning about y.
    Rigidbody* door = Body("Door", {1, 0, 0});
    auto* hinge = door->GameObject().AddComponent<HingeJoint>();
    // The anchor is local to the door: centre (1, 0, 0) plus (-1, 0, 0) puts the hinge at the
    // world origin.
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis({0, 1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-45.0f, 45.0f});
    Step(2);
    door->AddForceAtPosition({0, 0, 3}, {2, 0, 0}, ForceMode::VelocityChange);
    StepSeconds(2.0f);
    glm::vec3 hingePoint = door->Transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(glm::length(hingePoint - glm::vec3(0, 0, 0)), 0.0f, 0.02f);
    EXPECT_NEAR(door->Transform().Position().y, 0.0f, 0.02f);
    EXPECT_LE(std::abs(hinge->Angle()), 45.0f + 2.0f);
    // The lower bound shows that the door really swung; a jammed hinge would pass the limit check.
    EXPECT_GT(std::abs(hinge->Angle()), 5.0f);

    // The limits must go first, since 90 degrees per second for a second would run into the 45
    // degree stop.
    hinge->SetUseLimits(false);
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 1000.0f});
    StepSeconds(1.0f);
    // The motor takes degrees per second and the body reports radians, so 90 becomes about 1.571.
    // The sign is left open.
    EXPECT_NEAR(std::abs(door->AngularVelocity().y), glm::radians(90.0f), 0.05f);
}

TEST_F(PhysicsJointTest, CharacterJointHoldsALimbWithinItsSwingCone) {
    // A limb hanging below a fixed shoulder, kicked sideways hard.
    Rigidbody* limb = Body("Limb", {0, -1, 0}, true);
    auto* joint = limb->GameObject().AddComponent<CharacterJoint>();
    joint->SetAnchor({0, 1, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({1, 0, 0});
    joint->SetSwing1Limit({30.0f});
    joint->SetSwing2Limit({30.0f});
    Step(2);
    limb->AddForce({8, 0, 0}, ForceMode::VelocityChange);
    // The limb swings back after reaching the cone, so the peak over all steps is kept instead of
    // the final angle.
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        glm::vec3 down = glm::normalize(limb->Transform().Position() - glm::vec3(0, 0, 0));
        // The angle from straight down: a direction of (0.5, -0.866, 0) gives acos(0.866), or 30
        // degrees. Rounding can push the cosine just past 1, where acos would return NaN, hence
        // the clamp.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, 15.0f);
    EXPECT_LT(widest, 36.0f);
    EXPECT_NEAR(glm::length(limb->Transform().Position()), 1.0f, 0.03f);
}

TEST_F(PhysicsJointTest, ConfigurableJointLocksAndFreesAxes) {
    // Free only along x: a push along x and z moves the body along x alone.
    Rigidbody* slider = Body("Slider", {0, 0, 0});
    // X motion is not set here, so the first half relies on it being free by default.
    auto* joint = slider->GameObject().AddComponent<ConfigurableJoint>();
    joint->SetAxis({1, 0, 0});
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    Step(2);
    slider->AddForce({2, 0, 2}, ForceMode::VelocityChange);
    StepSeconds(1.0f);
    glm::vec3 p = slider->Transform().Position();
    EXPECT_GT(p.x, 1.5f);
    EXPECT_NEAR(p.z, 0.0f, 0.02f);
    EXPECT_NEAR(p.y, 0.0f, 0.02f);

    // Limited: the travel stops at the linear limit.
    joint->SetXMotion(ConfigurableJointMotion::Limited);
    joint->SetLinearLimit({0.5f});
    // The slider has drifted well beyond 0.5 m, so it is put back and stopped before the limit is
    // tried.
    slider->Transform().SetPosition({0, 0, 0});
    slider->SetVelocity({0, 0, 0});
    Step(2);
    // Unhindered, 3 m/s would carry it about 3 m in the second. Only the upper side is checked, so
    // a bounce back is allowed.
    slider->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    StepSeconds(1.0f);
    EXPECT_LT(slider->Transform().Position().x, 0.56f);
}

TEST_F(PhysicsJointTest, SpringJointPullsTheBodyBack) {
    Rigidbody* weight = Body("Weight", {0, 0, 0});
    auto* spring = weight->GameObject().AddComponent<SpringJoint>();
    spring->SetSpring(50.0f);
    spring->SetDamper(5.0f);
    Step(2);
    // Moved only after the joint has linked at the origin, so the spring is stretched by 1 m and
    // must pull towards negative x.
    weight->Transform().SetPosition({1.0f, 0, 0});
    Step();
    EXPECT_LT(weight->Velocity().x, 0.0f);
    StepSeconds(4.0f);
    EXPECT_NEAR(weight->Transform().Position().x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace Engine
