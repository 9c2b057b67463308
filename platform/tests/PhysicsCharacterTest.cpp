/*
 * Walks a capsule character over floors, kerbs, walls and ramps, and measures slopes with a ground
 * probe. The motor is given a desired velocity or root motion and drives the rigid body on its
 * object, while collisions and gravity decide where it ends up. Tests with several cases build a
 * fresh world for each one and step it directly, so obstacles do not carry over between cases.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/GroundProbe.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class PhysicsCharacterTest : public EngineTest {
protected:
    // Puts the floor's top face at y = 0, the level other heights are measured from. Tests also
    // call it by hand after creating a world of their own, since the first floor belongs to the
    // fixture's world.
    void SetUp() override {
        GameObject* floor = GameObject::Create("Floor");
        floor->Transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    }
    // A box whose top face is at `top`, spanning z from `fromZ` on.
    void Block(float top, float fromZ, float depth = 8.0f) {
        // Half the height and half the depth are added because a box is placed by its centre:
        // Block(0.15, 1.5) spans y 0 to 0.15 and z 1.5 to 9.5.
        GameObject* block = GameObject::Create("Block");
        block->Transform().SetPosition({0, top * 0.5f, fromZ + depth * 0.5f});
        block->AddComponent<BoxCollider>()->SetSize({10, top, depth});
    }
    // A ramp rising toward +z at the angle, its foot at z = fromZ.
    void Ramp(float degrees, float fromZ) {
        GameObject* ramp = GameObject::Create("Ramp");
        float length = 10.0f;
        float a = glm::radians(degrees);
        // The angle is negative because a positive turn about x would tip forward down.
        ramp->Transform().SetRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
        // The box's lower front edge sits on the floor at fromZ.
        glm::vec3 up = ramp->Transform().Up(), forward = ramp->Transform().Forward();
        // Going back half the length and up half the thickness from this centre gives (0, 0,
        // fromZ), so the sloping top face begins at floor level and leaves no lip to climb.
        ramp->Transform().SetPosition(glm::vec3(0, 0, fromZ) + forward * (length * 0.5f) - up * 0.25f);
        ramp->AddComponent<BoxCollider>()->SetSize({10, 0.5f, length});
    }
    CharacterMotor* Character(const glm::vec3& feet = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Walker");
        // The capsule is 1.8 high and centred on the object, so the object sits 0.9 above the
        // feet. FeetY takes off the same 0.9; change the height and all three must follow.
        go->Transform().SetPosition(feet + glm::vec3(0, 0.9f, 0));
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(70.0f);
        return go->AddComponent<CharacterMotor>();
    }
    static float FeetY(CharacterMotor* motor) { return motor->Transform().Position().y - 0.9f; }
    static float Z(CharacterMotor* motor) { return motor->Transform().Position().z; }
};

// Walking forward at 1.5 m/s for three seconds toward an obstacle 1.5 m ahead.
TEST_F(PhysicsCharacterTest, StepsUpKerbsButNotWallsOrSteepSlopes) {
    const struct {
        const char* name;
        float kerb;      // height of a block, 0 for none
        float slope;     // degrees of a ramp, 0 for none
        bool passes;     // gets past z = 3
    } cases[] = {
        {"flat ground", 0.0f, 0.0f, true},   {"kerb 0.15 m", 0.15f, 0.0f, true},
        {"step 0.28 m", 0.28f, 0.0f, true},  {"wall 1 m", 1.0f, 0.0f, false},
        {"slope 25 degrees", 0.0f, 25.0f, true}, {"slope 60 degrees", 0.0f, 60.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp must come after this world is created, or the floor would not be in the world that
        // is stepped.
        World local;
        SetUp();
        if (c.kerb > 0.0f) Block(c.kerb, 1.5f);
        if (c.slope > 0.0f) Ramp(c.slope, 1.5f);
        CharacterMotor* walker = Character();
        walker->SetDesiredVelocity({0, 0, 1.5f});
        // Unhindered, 3 s at 1.5 m/s ends at z = 4.5, well past the mark at 3. A blocked walker is
        // held near 1.2, the obstacle's start less the capsule's radius.
        for (int i = 0; i < 180; ++i) local.Step(1.0f / 60.0f);
        EXPECT_EQ(Z(walker) > 3.0f, c.passes) << "z = " << Z(walker);
        if (c.passes && c.kerb > 0.0f) { EXPECT_NEAR(FeetY(walker), c.kerb, 0.05f); }
        // Speed is checked as well as position, so a walker that got over but was slowed or stuck
        // afterwards fails too.
        if (c.passes) { EXPECT_NEAR(walker->GetComponent<Rigidbody>()->Velocity().z, 1.5f, 0.1f); }
        EXPECT_EQ(walker->Transform().Rotation(), glm::quat(1, 0, 0, 0));
    }
}

TEST_F(PhysicsCharacterTest, RootMotionDrivesTheWalkAndKeepsTheFall) {
    CharacterMotor* walker = Character({0, 3, 0});
    Step();
    // Motion divided by time gives the speed: 0.05 m in 1/60 s is 3 m/s. One call is enough for
    // the 20 frames below. The 0.3 upwards would mean 18 m/s if it were used.
    walker->ApplyRootMotion({0.05f, 0.3f, 0}, 1.0f / 60.0f);
    Step(20);
    auto* body = walker->GetComponent<Rigidbody>();
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-3f);
    EXPECT_LT(body->Velocity().y, -2.0f);  // the vertical part of root motion is not the motor's business
    EXPECT_FALSE(walker->IsGrounded());
    // A fall of 3 m takes about 0.8 s, so the walker has landed and settled by now.
    StepSeconds(1.5f);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(FeetY(walker), 0.0f, 0.05f);
}

TEST_F(PhysicsCharacterTest, MotorNeedsABodyAndACapsule) {
    GameObject* go = GameObject::Create("Lonely");
    go->AddComponent<CharacterMotor>();
    // Companions added after the motor, in the same frame, are found.
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<CharacterMotor>();
    late->AddComponent<CapsuleCollider>();
    late->AddComponent<Rigidbody>();
    Step();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "CharacterMotor of 'Lonely' needs a Rigidbody and a CapsuleCollider."));
    // Just one error shows that 'Late' was not reported: the motor looks for its companions after
    // AddComponent has returned, not during it.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    // Nothing here sets the constraint, so it comes from the motor, which keeps the body from
    // tipping over.
    EXPECT_TRUE(HasConstraint(late->GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::FreezeRotation));
}

TEST_F(PhysicsCharacterTest, GroundProbeReportsSlopeAndWalkability) {
    struct Case {
        float slope;
        bool walkable;
    };
    for (const Case& c : {Case{0.0f, true}, Case{30.0f, true}, Case{50.0f, false}}) {
        SCOPED_TRACE(c.slope);
        World local;
        // The ramp starts at z = -5 so that its surface lies under the probe at z = 0: at 30
        // degrees it is about 2.9 high there, at 50 degrees about 6. The floor is built only for
        // the flat case.
        if (c.slope > 0.0f) Ramp(c.slope, -5.0f);
        else SetUp();
        GroundProbe probe;
        probe.SetRadius(0.2f);
        probe.SetReach(10.0f);
        GroundInfo info = probe.Probe({0, 10, 0});
        ASSERT_TRUE(info.touching);
        EXPECT_NEAR(info.slopeAngle, c.slope, 0.5f);
        EXPECT_EQ(info.walkable, c.walkable);
        EXPECT_NE(info.collider, nullptr);
        // From 50 up, a reach of 10 ends far above any surface, so nothing is touched.
        EXPECT_FALSE(probe.Probe({0, 50, 0}).touching);
    }
}

}  // namespace
}  // namespace Engine
