/*
 * Drives a CharacterRotator on a bare rigid body and checks what it does to the body's rotation,
 * position and velocity over simulated time. A test sets a starting rotation, asks for a turn with
 * StandUp, CommonRotate or Flip, then steps the world, because the turn advances with the steps.
 * The pivot and flip tests read FixingRotation() in mid-turn and again after the end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/CharacterRotator.h"

namespace App::Player {
namespace {

class CharacterRotatorTest : public Engine::EngineTest {
protected:
    // Gravity is off so that the downward velocity in the flip test has to come from the rotator.
    // The pivot sits 1 m up and 0.5 m forward of the body's origin, so a turn about that origin
    // would visibly move it.
    CharacterRotatorTest() {
        body = Engine::GameObject::Create("Body");
        rigidbody = body->AddComponent<Engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        rotator = body->AddComponent<CharacterRotator>();
        pivot = Engine::GameObject::Create("Pivot", &body->Transform());
        pivot->Transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    }

    static glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

    Engine::GameObject* body;
    Engine::Rigidbody* rigidbody;
    CharacterRotator* rotator;
    Engine::GameObject* pivot;
};

// Ten physics steps of 0.02 s: the angle turned shows the speed, with its factor for an upside-down body.
TEST_F(CharacterRotatorTest, TurnSpeedDependsOnKindAndOnTheBodyBeingUpsideDown) {
    const struct {
        const char* name;
        bool standUp;
        float startPitch;
        float degreesPerSecond;
    } cases[] = {
        {"stand-up, upside down", true, 170.0f, 525.0f},
        {"stand-up, tilted back", true, 80.0f, 350.0f},
        {"lost wall, upside down", false, 170.0f, 360.0f},
        {"lost wall, tilted back", false, 80.0f, 180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        body->Transform().SetRotation(AboutX(c.startPitch));
        const glm::quat target(1.0f, 0.0f, 0.0f, 0.0f);
        if (c.standUp)
            rotator->StandUp(target, &pivot->Transform());
        else
            rotator->CommonRotate(target, &pivot->Transform());
        const float before = Engine::Mathf::Angle(body->Transform().Rotation(), target);
        // At 525 degrees per second the body turns 105 of its 170 degrees here, and at 350 it
        // turns 70 of 80. No case reaches the target, where the turn would end and hide the speed.
        StepSeconds(0.2f);
        const float turned = before - Engine::Mathf::Angle(body->Transform().Rotation(), target);
        EXPECT_NEAR(turned, c.degreesPerSecond * 0.2f, 1.0f);
        rotator->Interrupt();
    }
}

TEST_F(CharacterRotatorTest, StandUpKeepsThePivotInPlaceAndSnapsToTheTarget) {
    body->Transform().SetRotation(AboutX(80.0f));
    const glm::vec3 pivotAt = pivot->Transform().Position();
    const glm::quat target(1.0f, 0.0f, 0.0f, 0.0f);
    rotator->StandUp(target, &pivot->Transform());
    // 80 degrees at 350 per second take about 0.23 s, so 0.1 s stops in mid-turn and 0.5 s more
    // passes the end.
    StepSeconds(0.1f);
    ASSERT_TRUE(rotator->FixingRotation());
    EXPECT_LT(glm::distance(pivot->Transform().Position(), pivotAt), 1e-3f);
    StepSeconds(0.5f);
    EXPECT_FALSE(rotator->FixingRotation());
    EXPECT_EQ(body->Transform().Rotation(), target);
    EXPECT_LT(glm::distance(pivot->Transform().Position(), pivotAt), 1e-3f);
}

TEST_F(CharacterRotatorTest, FlipEndsUprightAndPushesTheBodyDownUntilThen) {
    // The pitch applies first and the yaw about world up after it, so the heading is 30 degrees
    // whatever the tilt.
    body->Transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * AboutX(-60.0f));
    rotator->Flip(&body->Transform());
    StepSeconds(0.06f);
    ASSERT_TRUE(rotator->FixingRotation());
    EXPECT_LT(rigidbody->Velocity().y, 0.0f) << "pushed down while flipping";
    StepSeconds(2.0f);
    EXPECT_FALSE(rotator->FixingRotation());
    EXPECT_NEAR(body->Transform().Up().y, 1.0f, 1e-4f) << "snapped upright";
    EXPECT_NEAR(body->Transform().EulerAngles().y, 30.0f, 1.0f) << "keeps its heading";
}

}  // namespace
}  // namespace App::Player
