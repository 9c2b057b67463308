/*
 * Drives the player's rope through simulated frames and checks how a pull begins, moves and ends
 * for each kind of target: a wall, a roof, a human, a plain body and a car. Most tests build a
 * target, cast a ray from the head with Aim, hand that hit to Run, then step until Running turns
 * false and judge where things ended up. Run changes some state at once, while the rope's animator
 * states follow on a later step, so several checks depend on whether a step lies between. The
 * pointers found in the constructor are shared by the helpers and tests.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "combat/HitHandler.h"
#include "combat/fight/FightDefinitions.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CharacterModesHandler.h"
#include "player/ClimbController.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "player/RopeController.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/ClimbWalls.h"

namespace App::Player {
namespace {

class RopeControllerTest : public Testing::PlayerTestScene {
protected:
    // The WhoIsInitializer object is created first, so it exists before the player is spawned and
    // before a test makes a target.
    RopeControllerTest() {
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        player = SpawnPlayer();
        rope = player->GetComponent<RopeController>();
        climb = player->GetComponent<ClimbController>();
        body = player->GetComponent<Engine::Rigidbody>();
        modes = player->GetComponent<CharacterModesHandler>();
        handler = player->GetComponent<Definition::PlayerAnimatorHandler>();
        // Aim casts its rays from this transform, and the self-pull tests measure the arrival from
        // it too, so both speak of the same point.
        head = player->Transform().Find("HeadPosition");
    }

    // What the crosshair would show from the head along that direction.
    Engine::RaycastHit Aim(glm::vec3 direction) const {
        // The mask leaves out the player's own layer, so a ray that starts at the head cannot end
        // on the player's colliders. The direction may have any length except zero, as it is
        // normalized here. A miss only records a failure and the test goes on with the unfilled
        // hit, because a fatal ASSERT cannot be used in a function that returns a value.
        Engine::RaycastHit hit;
        EXPECT_TRUE(Engine::Physics::Raycast(head->Position(), glm::normalize(direction), hit, 100.0f, ~(1 << Layers::Player)));
        return hit;
    }

    // A standing human at that place, tagged as the rope's kind of target.
    Engine::GameObject* MakeHuman(glm::vec3 at) {
        Engine::GameObject* human = Engine::Instantiate(Testing::TestHumanoid(), at);
        human->SetTag(Tags::Enemy);
        // Gives the new human 0.3 s of simulation before a test aims at it or reads its health.
        StepSeconds(0.3f);
        return human;
    }

    // Looked up once per test from the spawned player. The fixture only uses these pointers and
    // never deletes what they point to.
    Engine::GameObject* player = nullptr;
    RopeController* rope = nullptr;
    ClimbController* climb = nullptr;
    Engine::Rigidbody* body = nullptr;
    CharacterModesHandler* modes = nullptr;
    Definition::PlayerAnimatorHandler* handler = nullptr;
    Engine::Transform* head = nullptr;
};

// The self-pull flies the character head first to the point; on a wall the climb takes over facing the wall,
// on a roof it rolls and turns back to how it stood before the rope.
TEST_F(RopeControllerTest, ASelfPullLandsInAClimbOnAWallAndInARollOnARoof) {
    // The climbs flag picks both the target that is built and the ending that is expected, so aim
    // has to suit the same choice: level for the wall, sloping down 0.3 per metre forward for the
    // block.
    struct Case {
        const char* name;
        glm::vec3 aim;
        bool climbs;
    };
    const Case cases[] = {
        {"a wall 20 m away", {0.0f, 0.0f, 1.0f}, true},
        {"the roof of a low block", {0.0f, -0.3f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::BoxCollider* target =
            c.climbs ? Testing::MakeWall(20.0f, 20.0f) : Testing::MakeBlock({0.0f, 0.25f, 6.0f}, {10.0f, 0.5f, 8.0f});
        Step();
        // Kept from before the rope runs, for two uses: the roof case compares the final rotation
        // with it, and the cleanup puts it back for the next case.
        const glm::quat before = player->Transform().Rotation();
        const Engine::RaycastHit hit = Aim(c.aim);
        // Stops the test if the ray met something else, since every later check would then judge a
        // pull to the wrong place.
        ASSERT_EQ(hit.collider, target);
        rope->Run(hit);
        // No step lies between Run and these two checks, so Run itself must have switched the mode
        // and turned gravity off.
        EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Rope);
        EXPECT_FALSE(body->UseGravity());
        ASSERT_TRUE(StepUntil([&] { return !rope->Running(); }, 5.0f));
        EXPECT_LT(glm::distance(head->Position(), hit.point), 0.6f) << "the head reached the point";
        EXPECT_EQ(climb->Running(), c.climbs);
        // The result is ignored on purpose: if the turn is not done within 3 s, the rotation
        // checks below fail instead.
        StepUntil([&] { return !rope->FixingRotation(); }, 3.0f);
        if (c.climbs) {
            // The wall's normal points at the character, so facing the wall means looking along
            // its opposite. A dot product above 0.95 allows about 18 degrees of error.
            EXPECT_GT(glm::dot(player->Transform().Forward(), -hit.normal), 0.95f) << "facing the wall";
            StepSeconds(0.5f);
            EXPECT_TRUE(climb->Running()) << "the forced climb holds on while the rays settle";
            Tap(InputUtils::Jump);
        } else {
            EXPECT_LT(Engine::Mathf::Angle(player->Transform().Rotation(), before), 1.0f);
        }
        // Both cases use one player, so the target is removed and the pose and velocity are reset.
        // The 2 s of stepping let what is left of the previous case run out before the next target
        // is built.
        Engine::Destroy(&target->GameObject());
        player->Transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, before);
        body->SetVelocity(glm::vec3(0.0f));
        StepSeconds(2.0f);
    }
}

TEST_F(RopeControllerTest, AShortSelfPullRunsAtASteadyEightMetresPerSecond) {
    Testing::MakeWall(5.0f, 20.0f);
    Step();
    rope->Run(Aim({0.0f, 0.0f, 1.0f}));
    // Run alone does not make the pull state current, so the speed is read only after the animator
    // has entered it. Another 0.2 s at 8 m/s covers about 1.6 m of the 5 m to the wall, which
    // keeps the reading inside the pull.
    ASSERT_TRUE(StepUntil([&] { return handler->PullToRopeState().Running(); }, 1.0f));
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(rope->pullToRopeSpeed, RopeController::SlowPullSpeed);
}

// A point right at the head: the pull neither divides by the vanishing distance nor carries the head past it.
TEST_F(RopeControllerTest, APullToAPointAtTheHeadNeverOvershootsIt) {
    // Filled in by hand, with only a point and a normal: 5 cm in front of the head, facing back at
    // the player like a wall.
    Engine::RaycastHit hit;
    hit.point = head->Position() + glm::vec3(0.0f, 0.0f, 0.05f);
    hit.normal = {0.0f, 0.0f, -1.0f};
    const glm::vec3 start = player->Transform().Position();
    rope->Run(hit);
    // The loop ends when the rope lets go or after 60 frames, and the check behind it tells the
    // two apart. The root's travel stands in for the head's: the head starts 0.05 m short of the
    // point, so more than that along Z would be past it. The extra 1e-4 is for rounding.
    for (int frame = 0; frame < 60 && rope->Running(); ++frame) {
        Step();
        const glm::vec3 at = player->Transform().Position();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        EXPECT_LE(at.z - start.z, 0.05f + 1e-4f) << "never past the point";
    }
    EXPECT_FALSE(rope->Running());
}

// The rope's states become current only at the animator's next update, so the press that starts a rope in
// a frame does not also end it when the same frame's control reads that press.
TEST_F(RopeControllerTest, ThePressThatStartsTheRopeDoesNotEndItInTheSameFrame) {
    Testing::MakeWall(20.0f, 20.0f);
    Step();
    rope->Run(Aim({0.0f, 0.0f, 1.0f}));
    rope->Control(true, true);
    EXPECT_TRUE(rope->Running()) << "the animator has not entered the rope yet";
    ASSERT_TRUE(StepUntil([&] { return handler->PullToRopeState().Running(); }, 1.0f));
    // The same call as above with the same arguments; the only difference is that the animator has
    // entered the pull state, and now the press counts.
    rope->Control(true, true);
    EXPECT_FALSE(rope->Running()) << "a press during the pull ends it";
}

TEST_F(RopeControllerTest, APulledHumanFallsIsHurtAndIsDraggedToTheHand) {
    Engine::GameObject* human = MakeHuman({0.0f, 0.0f, 15.0f});
    auto* health = human->GetComponent<Health>();
    // Read before the rope runs, because the damage is already taken when Run returns.
    const float hitPoints = health->GetCurrentHealthNumeric();
    // Aims 1 m above the human's root, so that the ray meets the body and not the ground at its
    // feet.
    rope->Run(Aim(human->Transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f) - head->Position()));
    EXPECT_TRUE(human->GetComponent<RagdollHelper>()->Ragdolled());
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), hitPoints - RopeController::HumanPullDamage);
    EXPECT_EQ(rope->PullingBody(), human->GetComponent<RagdollHelper>()->HipsTransform());
    EXPECT_FLOAT_EQ(rope->PullRopeSpeed(), 30.0f);
    // The stop distance and the pulled body are fetched while the rope is still pulling, so the
    // final check does not depend on what the rope reports after it has stopped.
    const float stopDistance = rope->PullRopeStopDistance();
    Engine::Transform* hips = rope->PullingBody();
    ASSERT_TRUE(StepUntil([&] { return !rope->Running(); }, 5.0f));
    const glm::vec3 hand = player->Transform().Find("RopeHand")->Position();
    EXPECT_LT(glm::distance(hips->Position(), hand), stopDistance + 1.0f) << "dragged to the hand";
}

// A target of the human kind that cannot fall as a ragdoll is dragged as it is, with a warning.
TEST_F(RopeControllerTest, AHumanWithoutARagdollIsPulledAsAPlainBody) {
    // Has the enemy tag, a collider, a body and Health, but no RagdollHelper, which is the one
    // thing this test is about. With gravity off it stays at 1.5 m until the rope takes it.
    auto* dummy = Engine::GameObject::Create("Dummy");
    dummy->SetTag(Tags::Enemy);
    dummy->Transform().SetPosition({0.0f, 1.5f, 12.0f});
    dummy->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    dummy->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    dummy->AddComponent<Health>();
    Step();
    rope->Run(Aim(dummy->Transform().Position() - head->Position()));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "The rope pulls 'Dummy' as a plain body: it has no RagdollHelper."));
    EXPECT_EQ(rope->PullingBody(), &dummy->Transform());
    ASSERT_TRUE(StepUntil([&] { return !rope->Running(); }, 5.0f));
    // It started at z 12, so below 6 it has come more than 6 m closer.
    EXPECT_LT(dummy->Transform().Position().z, 6.0f) << "dragged toward the character";
}

TEST_F(RopeControllerTest, ACarInReachIsFlungTowardTheCharacterAndTheRopeLetsGoOfIt) {
    Vehicles::VehicleComponents* car = MakeVehicle(VehicleType::Car, {30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    Step();
    rope->Run(Aim(car->Transform().Position() + glm::vec3(0.0f, 0.7f, 0.0f) - head->Position()));
    auto* carBody = car->GetComponent<Engine::Rigidbody>();
    // Measured before any step, so gravity has not yet changed the speed that Run gave the car.
    EXPECT_NEAR(glm::length(carBody->Velocity()), RopeController::FlingSpeed, 1e-3f);
    EXPECT_LT(carBody->Velocity().z, 0.0f) << "toward the character";
    EXPECT_GT(carBody->Velocity().y, 0.0f) << "and up";
    EXPECT_TRUE(handler->PullRope());
    // The two waits bracket the end of the pull: the first must time out after 0.6 s, and the
    // second must see the rope stop within the next 0.3 s.
    EXPECT_FALSE(StepUntil([&] { return !rope->Running(); }, 0.6f));
    EXPECT_TRUE(StepUntil([&] { return !rope->Running(); }, 0.3f)) << "the flung car's pull ends after 0.7 s";
}

// Off the ground a hit knocks the player down and ends what held it; a rope that pulls something is only let go.
TEST_F(RopeControllerTest, AHitBreaksOffTheClimbTheRopeAndTheGlide) {
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<bool()> running;
        bool ragdolls;
    };
    // The lambdas capture by reference and run only inside the loop, so the wall built after this
    // table is there when they aim. Each start has to leave its running check true at once.
    const Case cases[] = {
        {"climbing", [&] { climb->Run(); }, [&] { return climb->Running(); }, true},
        {"pulled by the rope", [&] { rope->Run(Aim({0.0f, 0.0f, 1.0f})); }, [&] { return rope->Running(); }, true},
        {"pulling a human", [&] {
             Engine::GameObject* human = MakeHuman({3.0f, 0.0f, 10.0f});
             rope->Run(Aim(human->Transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f) - head->Position()));
         }, [&] { return rope->Running(); }, false},
        {"gliding", [&] {
             // Nothing starts the glide by a call: 100 m up and falling at 12 m/s, a single step
             // is enough for it to begin by itself.
             player->Transform().SetPosition({0.0f, 100.0f, 0.0f});
             body->SetVelocity({0.0f, -12.0f, 0.0f});
             Step();
         }, [&] { return player->GetComponent<GlideController>()->Running(); }, true},
    };
    Testing::MakeWall(20.0f, 20.0f);
    auto* aggressor = Engine::GameObject::Create("Aggressor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        ASSERT_TRUE(c.running());
        Combat::FightHitDefinition hit;
        EXPECT_TRUE(player->GetComponent<HitHandler>()->HandleHit(hit, aggressor->Transform())) << "the hit is taken";
        Step();
        EXPECT_FALSE(c.running());
        auto* ragdoll = player->GetComponent<RagdollHelper>();
        EXPECT_EQ(ragdoll->Ragdolled(), c.ragdolls);
        // Done for every case, also the one that expects no ragdoll, so each ends the same way.
        // The 3 s pass before the pose is reset, and another second lets the player settle at the
        // origin before the next start.
        ragdoll->SetRagdolled(false);
        StepSeconds(3.0f);
        player->Transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetVelocity(glm::vec3(0.0f));
        StepSeconds(1.0f);
    }
}

}  // namespace
}  // namespace App::Player
