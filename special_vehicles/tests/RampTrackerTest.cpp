/*
 * Checks how a board's tracker decides, from the last collider touched and the board's height and
 * velocity, whether a jump becomes a vert jump, and where the board is held in the air. The
 * fixture builds one ramp, one plain street collider and one board; the tests report contacts
 * through Touch, place the board through At and then query the tracker. A ramp has to be touched
 * before the jump and air queries, and it stays tracked until another collider is touched or Clear
 * is called.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelHit.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/skatepark/VertRamp.h"
#include "special_vehicles/street/RampTracker.h"

namespace App::SpecialVehicles {
namespace {

// A quarter-pipe at x = 10 whose face looks east (+x), toward the skater: its vertical part starts 2 m up, the
// coping is 3 m up at x = 9. The board's tracker reaches its upper threshold 2.6 m up.
class RampTrackerTest : public Engine::EngineTest {
protected:
    RampTrackerTest() {
        auto* rampObject = Engine::GameObject::Create("Ramp");
        rampObject->Transform().SetPosition({10.0f, 0.0f, 0.0f});
        rampObject->Transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
        rampCollider = rampObject->AddComponent<Engine::BoxCollider>();
        ramp = rampObject->AddComponent<VertRamp>();
        auto data = std::make_shared<RampData>();
        data->vertNormal = {0.0f, 0.0f, -1.0f};
        data->copingPosition = {0.0f, 3.0f, 1.0f};
        data->minVertY = 2.0f;
        ramp->rampData = data;
        street = Engine::GameObject::Create("Street")->AddComponent<Engine::BoxCollider>();

        auto* board = Engine::GameObject::Create("Skateboard");
        body = board->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        tracker = board->AddComponent<RampTracker>();
        // Set above the ramp's own 2.0 on purpose: the gap between 2.0 and 2.6 is the band in
        // which the speed toward the face decides the outcome of a jump.
        tracker->minVertY = 2.6f;
        Step();
    }
    // Ramp and street contacts carry the same upward normal, so the tracker can tell them apart by
    // their collider alone, not by slope.
    void Touch(Engine::Collider* collider) {
        Engine::WheelHit hit;
        hit.collider = collider;
        hit.normal = {0.0f, 1.0f, 0.0f};
        tracker->MarkHit(hit);
    }
    // The tests query the tracker right after this call without stepping, so it works on exactly
    // these values and physics cannot shift them first.
    void At(const glm::vec3& position, const glm::vec3& velocity) {
        tracker->Transform().SetPosition(position);
        body->SetVelocity(velocity);
    }

    VertRamp* ramp = nullptr;
    Engine::BoxCollider* rampCollider = nullptr;
    Engine::BoxCollider* street = nullptr;
    Engine::Rigidbody* body = nullptr;
    RampTracker* tracker = nullptr;
};

TEST_F(RampTrackerTest, TheRampInWorldSpace) {
    // Turned a quarter west, the ramp's local -z is world +x.
    EXPECT_NEAR(glm::distance(ramp->TranslateVertNormal(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    // The ramp's local +z points along world -x, so the coping's local z of 1 gives x = 10 - 1 =
    // 9, while its height of 3 is unchanged.
    EXPECT_NEAR(glm::distance(ramp->TranslateCopingPosition(), glm::vec3(9.0f, 3.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ramp->TranslateMinVertY(), 2.0f);
    // The ramp stands at height 0, so a height in its own space and the world height are the same
    // number.
    EXPECT_FLOAT_EQ(ramp->TranslateVertY(2.6f), 2.6f);
    ramp->rampData = std::make_shared<RampData>();
    // The comparison is exact: normalizing a zero vector would give NaN, which equals nothing and
    // would fail here.
    EXPECT_EQ(ramp->TranslateVertNormal(), glm::vec3(0.0f)) << "no vertical part, no direction";
}

TEST_F(RampTrackerTest, TouchingAnotherColliderChangesTheTrackedRamp) {
    EXPECT_FALSE(tracker->ResolveJump().isVertJump) << "no ramp: an ordinary jump";
    Touch(rampCollider);
    EXPECT_TRUE(tracker->RampTracked());
    Touch(rampCollider);
    EXPECT_TRUE(tracker->RampTracked());
    Touch(street);
    EXPECT_FALSE(tracker->RampTracked()) << "rolled off onto the street";
    // The street contact has just dropped the ramp, so it is touched again to give Clear something
    // to forget.
    Touch(rampCollider);
    tracker->Clear();
    EXPECT_FALSE(tracker->RampTracked());
}

// The normal points along world +x here, so "against the normal" is a negative x velocity.
TEST_F(RampTrackerTest, WhereAJumpStartsAVertJumpAndWhichWayItGoes) {
    Touch(rampCollider);
    // The height needed grows with the speed into the face, from the ramp's 2.0 when there is none
    // to the tracker's 2.6 at 25. Halfway, at 12.5, that is 2.3, so a jump at 2.35 still counts,
    // whereas 2.5 is too low at full speed. The part of the velocity along the normal does not
    // reach the direction: (3, 4, 0) gives straight up, while the sideways 2 in (0, 5, 2) is kept.
    const struct {
        const char* name;
        float height;
        glm::vec3 velocity;
        bool vert;
        glm::vec3 direction;
    } cases[] = {
        {"parallel to the face, above the vert start", 2.1f, {0.0f, 5.0f, 2.0f}, true,
         glm::normalize(glm::vec3(0.0f, 5.0f, 2.0f))},
        {"parallel to the face, below it", 1.9f, {0.0f, 5.0f, 0.0f}, false, {0.0f, 1.0f, 0.0f}},
        {"rushing at the face, below the tracker's height", 2.5f, {-25.0f, 5.0f, 0.0f}, false, {0.0f, 1.0f, 0.0f}},
        {"rushing at the face, above it", 2.7f, {-30.0f, 5.0f, 0.0f}, true, {0.0f, 1.0f, 0.0f}},
        {"half speed at the face: halfway", 2.35f, {-12.5f, 5.0f, 0.0f}, true, {0.0f, 1.0f, 0.0f}},
        {"moving up and out: straight up", 2.5f, {3.0f, 4.0f, 0.0f}, true, {0.0f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        At({9.3f, c.height, 0.0f}, c.velocity);
        const VertJumpData jump = tracker->ResolveJump();
        EXPECT_EQ(jump.isVertJump, c.vert);
        EXPECT_NEAR(glm::distance(jump.jumpDirection, c.direction), 0.0f, 1e-4f);
        // The normal is expected for ordinary jumps too, so it must not be read as a sign of a
        // vert jump.
        EXPECT_NEAR(glm::distance(jump.vertNormal, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
        EXPECT_FALSE(jump.isCorner);
    }
}

TEST_F(RampTrackerTest, AVertAirIsHeldJustInFrontOfTheCopingPlane) {
    Touch(rampCollider);
    At({8.0f, 4.0f, 1.0f}, {0.0f, 5.0f, 0.0f});
    // The returned jump is not needed; the call is made for what it leaves in the tracker before
    // the air queries.
    tracker->ResolveJump();
    EXPECT_TRUE(tracker->IsAboveRamp());
    // The distance from the plane x = 9 is kept between 0.2 and 0.5: 1.0 is pulled in to 0.5, 0.1
    // is pushed out to 0.2, and 0.3 is already inside and stays. Height and z must come back
    // unchanged.
    const struct {
        float inFront;
        float heldAt;
    } cases[] = {{1.0f, 0.5f}, {0.1f, 0.2f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inFront);
        At({9.0f + c.inFront, 4.0f, 1.0f}, {0.0f, 5.0f, 0.0f});
        const glm::vec3 held = tracker->GetVertAirPosition();
        EXPECT_NEAR(glm::distance(held, glm::vec3(9.0f + c.heldAt, 4.0f, 1.0f)), 0.0f, 1e-4f);
    }
    // The same x as in the first check, but at 2.9 the board is 0.1 below the coping, so it no
    // longer counts as above the ramp.
    At({8.0f, 2.9f, 0.0f}, glm::vec3(0.0f));
    EXPECT_FALSE(tracker->IsAboveRamp());
}

}  // namespace
}  // namespace App::SpecialVehicles
