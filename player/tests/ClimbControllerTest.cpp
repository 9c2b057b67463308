/*
 * Plays the climb from start to finish with a real player, simulated input and walls made for each
 * test. Most tests walk the player into a wall through ClimbOn(), then end the climb by input,
 * geometry, a forbidden zone or a hit, and check that the controller hands the body back: gravity
 * on, the right exit animation and the right rotation. The last test takes a single ClimbRaycast
 * without a player and checks how it reuses its last result.
 */
#include <gtest/gtest.h>

#include "combat/HitHandler.h"
#include "combat/fight/FightDefinitions.h"
#include "foundation/classification/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterModesHandler.h"
#include "player/CharacterRotator.h"
#include "player/ClimbController.h"
#include "player/ClimbRaycasts.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/ClimbWalls.h"

namespace App::Player {
namespace {

using Testing::MakeBlock;
using Testing::MakeOverhang;
using Testing::MakeWall;

// Distance from the origin to the near face of each wall. The player starts at the origin facing
// it, so a short walk forward reaches it.
constexpr float WallFace = 1.0f;

class ClimbControllerTest : public Testing::PlayerTestScene {
protected:
    ClimbControllerTest() {
        player = SpawnPlayer();
        climb = player->GetComponent<ClimbController>();
        body = player->GetComponent<Engine::Rigidbody>();
        modes = player->GetComponent<CharacterModesHandler>();
        animator = player->GetComponent<Engine::Animator>();
        rotator = player->GetComponent<CharacterRotator>();
    }

    // The animator value that selects the exit animation: 0 stands up over an edge, 1 lets go of
    // the wall and 2 flips off backwards.
    float ExitBlend() const { return animator->GetFloat(Engine::Animator::StringToHash("ClimbExitBlend")); }
    float Height() const { return player->Transform().Position().y; }

    // Walks into the wall ahead with the stick forward until the climb takes over.
    void ClimbOn() {
        // The stick stays forward afterwards, so the character keeps climbing until the test moves
        // or releases it. A failed assertion leaves this helper only, and the calling test goes
        // on.
        PushJoystick({0.0f, 1.0f});
        ASSERT_TRUE(StepUntil([&] { return climb->Running(); }, 3.0f)) << "running into the wall starts a climb";
    }

    Engine::GameObject* player = nullptr;
    ClimbController* climb = nullptr;
    Engine::Rigidbody* body = nullptr;
    CharacterModesHandler* modes = nullptr;
    Engine::Animator* animator = nullptr;
    CharacterRotator* rotator = nullptr;
};

TEST_F(ClimbControllerTest, RunningIntoAClimbableWallStartsAClimbThatTheStickMovesAlongTheWall) {
    MakeWall(WallFace, 20.0f);
    ClimbOn();
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Climb);
    EXPECT_FALSE(body->UseGravity());
    const float startHeight = Height();
    StepSeconds(1.0f);
    EXPECT_GT(Height(), startHeight + 0.5f) << "the stick held forward climbs up the wall";
    EXPECT_LT(player->GetComponent<Engine::CapsuleCollider>()->Height(), HumanoidBodyHeight) << "the legs are pulled up";

    PushJoystick({1.0f, 0.0f});
    const float startX = player->Transform().Position().x;
    StepSeconds(1.0f);
    EXPECT_GT(player->Transform().Position().x, startX + 0.5f) << "the stick to the right moves right along the wall";

    ReleaseJoystick();
    // Lets the last sideways movement die out before the resting position is taken.
    StepSeconds(0.5f);
    const glm::vec3 held = player->Transform().Position();
    StepSeconds(1.0f);
    EXPECT_TRUE(climb->Running());
    EXPECT_LT(glm::distance(player->Transform().Position(), held), 0.05f) << "without input the body hangs still";
}

TEST_F(ClimbControllerTest, AWallOffTheClimbableLayerIsOnlyWalkedInto) {
    MakeWall(WallFace, 20.0f, Layers::Default);
    PushJoystick({0.0f, 1.0f});
    EXPECT_FALSE(StepUntil([&] { return climb->Running(); }, 2.0f));
    EXPECT_FALSE(climb->HittingWall());
}

// How the climb ends picks its exit: over a top edge it stands up, let go of a wall it drops, and under an
// overhang it cannot climb it flips off backwards.
TEST_F(ClimbControllerTest, TheEndOfTheClimbPicksStandUpLetGoOrFlip) {
    // The rotation type and the exit blend are set by different components, so each row names both
    // and the test checks that they agree on the kind of exit.
    struct Case {
        const char* name;
        float wallHeight;
        bool overhang;
        bool jump;
        float exitBlend;
        CharacterRotationType rotation;
    };
    // The stick stays forward in all three rows. On the 3 m wall that alone carries the body over
    // the top; the 20 m walls are tall enough that the jump or the overhang ends the climb first.
    const Case cases[] = {
        {"over a roof edge", 3.0f, false, false, 0.0f, CharacterRotationType::StandUp},
        {"jump off a wall", 20.0f, false, true, 1.0f, CharacterRotationType::LostWall},
        {"under an overhang", 20.0f, true, false, 2.0f, CharacterRotationType::Flip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended on a roof or at the foot of a wall, perhaps turned around, so
        // the body goes back to the start, upright and at rest.
        player->Transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetVelocity(glm::vec3(0.0f));
        Engine::BoxCollider* wall = MakeWall(WallFace, c.wallHeight);
        Engine::BoxCollider* overhang = c.overhang ? MakeOverhang(WallFace, 3.0f, 0.5f) : nullptr;
        StepSeconds(0.5f);
        ClimbOn();
        if (c.jump) {
            StepSeconds(0.5f);
            Tap(InputUtils::Jump);
        }
        // Stops at the first step without a climb, so the exit values are read before anything
        // later can change them.
        EXPECT_TRUE(StepUntil([&] { return !climb->Running(); }, 10.0f));
        // With the stick still forward the character could walk off the roof or start climbing the
        // same wall again.
        ReleaseJoystick();
        EXPECT_FLOAT_EQ(ExitBlend(), c.exitBlend);
        EXPECT_EQ(rotator->RotationType(), c.rotation);
        EXPECT_TRUE(body->UseGravity());
        // Picks out the roof row, the one wall the character can have climbed over. Its feet must
        // then be higher than 2.8 m.
        if (c.wallHeight < 5.0f) {
            StepSeconds(2.0f);
            EXPECT_GT(Height(), c.wallHeight - 0.2f) << "the character stands on the roof";
        }
        StepSeconds(2.0f);
        EXPECT_EQ(climb->ColliderState(), Climbing::ColliderResizerState::Default) << "the capsule grew back";
        // Removes the walls so that the next case meets nothing but its own.
        Engine::Destroy(&wall->GameObject());
        if (overhang) Engine::Destroy(&overhang->GameObject());
        StepSeconds(2.0f);
    }
}

TEST_F(ClimbControllerTest, ANotClimbZoneRefusesTheClimbAndEndsARunningOne) {
    MakeWall(WallFace, 20.0f);
    ClimbOn();
    // The zone is placed around the climber, so it counts as entered without any movement. Being a
    // trigger, it does not push the body off the wall, and the climb has to end because of the
    // tag.
    Engine::BoxCollider* zone = MakeBlock(player->Transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f), {3.0f, 3.0f, 3.0f}, Layers::Default);
    zone->SetIsTrigger(true);
    zone->GameObject().SetTag(Tags::NotClimb);
    EXPECT_TRUE(StepUntil([&] { return !climb->Running(); }, 1.0f)) << "entering the zone ends the climb";
    ReleaseJoystick();
    StepSeconds(0.2f);
    EXPECT_FALSE(climb->Runnable());
    // Asks for the climb directly, which shows that the zone itself refuses it and not merely the
    // lack of input toward the wall.
    climb->Run();
    Step();
    EXPECT_FALSE(climb->Running()) << "no climb starts inside the zone";
}

TEST_F(ClimbControllerTest, AFastStopWhileNotClimbingLeavesNoFastExitPending) {
    MakeWall(WallFace, 20.0f);
    // Nothing is running yet, so this request must be forgotten. If it were kept, the jump below
    // would leave the wall with the fast exit.
    climb->FastStop();
    ClimbOn();
    StepSeconds(0.5f);
    Tap(InputUtils::Jump);
    ASSERT_FALSE(climb->Running());
    EXPECT_FALSE(player->GetComponent<Definition::PlayerAnimatorHandler>()->FastClimbExit());
}

TEST_F(ClimbControllerTest, FallingAsARagdollOrTakingAHitEndsTheClimb) {
    MakeWall(WallFace, 20.0f);
    ClimbOn();
    StepSeconds(0.3f);
    // The hit alone turns the player into a ragdoll. No step follows before the checks, so the
    // climb has to end and gravity has to return within HandleHit() itself.
    Combat::FightHitDefinition hit;
    auto* aggressor = Engine::GameObject::Create("Aggressor");
    EXPECT_TRUE(player->GetComponent<HitHandler>()->HandleHit(hit, aggressor->Transform())) << "the hit is taken";
    EXPECT_TRUE(player->GetComponent<RagdollHelper>()->Ragdolled());
    EXPECT_FALSE(climb->Running());
    EXPECT_TRUE(body->UseGravity());
}

class ClimbRaycastTest : public Engine::EngineTest {};

TEST_F(ClimbRaycastTest, AskedAgainWithinItsDelayTheRayAnswersFromItsLastCast) {
    Engine::BoxCollider* wall = MakeWall(WallFace, 3.0f);
    auto* origin = Engine::GameObject::Create("RayOrigin");
    origin->Transform().SetPosition({0.0f, 1.0f, 0.0f});
    Climbing::ClimbRaycast ray;
    // Asking without a transform must also not start the delay, or the first real cast below would
    // still answer with this miss.
    EXPECT_FALSE(ray.Hit()) << "without a transform the ray is never cast";
    EXPECT_FLOAT_EQ(ray.GetHitDistance(), Climbing::ClimbRaycast::MissDistance);
    ray.transform = &origin->Transform();
    ray.distance = 2.0f;
    ray.delay = 1.0f;
    StepSeconds(0.1f);
    ASSERT_TRUE(ray.HitClimbable());
    EXPECT_NEAR(ray.GetHitDistance(), WallFace, 1e-3f);
    const float castAt = ray.LastCheckTime();
    // The wall is gone after the next step, so a hit reported from then on can only be the
    // remembered one. The unchanged check time confirms that no new ray was cast.
    Engine::Destroy(&wall->GameObject());
    Step();
    EXPECT_TRUE(ray.Hit()) << "within the delay";
    EXPECT_EQ(ray.LastCheckTime(), castAt);
    StepSeconds(1.1f);
    EXPECT_FALSE(ray.Hit()) << "recast once the delay has passed";
    EXPECT_FLOAT_EQ(ray.GetHitDistance(), Climbing::ClimbRaycast::MissDistance);
}

}  // namespace
}  // namespace App::Player
