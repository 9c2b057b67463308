/*
 * Checks when the player's air streaks are visible, in a fall and on the ground. Each check goes
 * through ShownAt, which sets a velocity, runs the manager's physics step by hand and reads
 * whether the streaks object is active; grounding and the animator's Forward value are set up
 * beforehand.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/SpeedParticlesManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App::Player {
namespace {

// The player with his streaks; the manager's physics step is called by the test, right after it sets the state
// the step reads.
class SpeedParticlesManagerTest : public Testing::PlayerTestScene {
protected:
    // With the manager disabled the engine does not call its FixedUpdate, so the call in ShownAt
    // is the only one that decides.
    SpeedParticlesManagerTest() {
        player = SpawnPlayer();
        manager = player->GetComponent<SpeedParticlesManager>();
        manager->SetEnabled(false);
        streaks = manager->partiklyAir.Get();
        body = player->GetComponent<Engine::Rigidbody>();
        control = player->GetComponent<CharacterControl>();
    }

    // No engine step comes between setting the velocity and reading it, so gravity cannot shift
    // the value near a threshold.
    bool ShownAt(const glm::vec3& velocity) {
        body->SetVelocity(velocity);
        manager->FixedUpdate();
        return streaks->ActiveSelf();
    }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* streaks = nullptr;
    SpeedParticlesManager* manager = nullptr;
    Engine::Rigidbody* body = nullptr;
    CharacterControl* control = nullptr;
};

TEST_F(SpeedParticlesManagerTest, StreaksShowWhenFallingFasterThan12AndFaceTheFall) {
    player->Transform().SetPosition(player->Transform().Position() + glm::vec3(0.0f, 40.0f, 0.0f));
    Step(5);
    ASSERT_FALSE(control->Grounded());
    EXPECT_FALSE(ShownAt({0.0f, -11.0f, 0.0f}));
    EXPECT_TRUE(ShownAt({0.0f, -13.0f, 0.0f}));
    EXPECT_LT(streaks->Transform().Parent()->Forward().y, -0.99f) << "the pivot looks along the fall";
    // Going back to 11 hides the streaks again, so the limit is the same in both directions.
    EXPECT_FALSE(ShownAt({0.0f, -11.0f, 0.0f}));
}

TEST_F(SpeedParticlesManagerTest, OnTheGroundStreaksShowOnlyWhenRunningFastAbove7) {
    ASSERT_TRUE(control->Grounded());
    Engine::Animator* animator = player->GetComponent<Engine::Animator>();
    animator->SetFloat("Forward", 1.0f);
    EXPECT_FALSE(ShownAt({0.0f, 0.0f, 20.0f})) << "walking, whatever the speed";
    animator->SetFloat("Forward", 2.0f);
    ASSERT_TRUE(control->RunningFast());
    // 6.5 and 7.5 lie on either side of the limit of 7.
    EXPECT_FALSE(ShownAt({0.0f, 0.0f, 6.5f}));
    EXPECT_TRUE(ShownAt({0.0f, 0.0f, 7.5f}));
}

}  // namespace
}  // namespace App::Player
