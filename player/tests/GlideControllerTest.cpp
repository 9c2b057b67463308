/*
 * Drops the player from a great height at chosen speeds and checks when the glide starts and ends
 * and how the stick shapes it. Velocities are set and read in the character's own frame, where z
 * is forward, so the expected numbers do not depend on which way the player faces. Some tests run
 * frames and let the glide act by itself; others call Control directly, to see the effect of a
 * single physics step with nothing else mixed in.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterModesHandler.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"

namespace App::Player {
namespace {

class GlideControllerTest : public Testing::PlayerTestScene {
protected:
    GlideControllerTest() {
        player = SpawnPlayer();
        glide = player->GetComponent<GlideController>();
        body = player->GetComponent<Engine::Rigidbody>();
        modes = player->GetComponent<CharacterModesHandler>();
        animator = player->GetComponent<Engine::Animator>();
    }

    // High above the ground, moving at that velocity given in the character's own frame.
    void Launch(glm::vec3 localVelocity) {
        // High enough that the falls of a second or so in these tests end far above the ground.
        player->Transform().SetPosition({0.0f, 150.0f, 0.0f});
        SetLocalVelocity(localVelocity);
    }
    // Replaces the whole velocity, including the vertical part, rather than adding to it.
    void SetLocalVelocity(glm::vec3 v) { body->SetVelocity(player->Transform().TransformDirection(v)); }
    glm::vec3 LocalVelocity() const { return player->Transform().InverseTransformDirection(body->Velocity()); }
    float GlideY() const { return animator->GetFloat(Engine::Animator::StringToHash("GlideY")); }

    // Gliding without gravity, so that the vertical speed stays where the test puts it.
    void StartWeightlessGlide() {
        // Gravity stays off after this helper; a test that wants a real fall has to switch it on
        // again.
        body->SetUseGravity(false);
        // Just over the 10 m/s that a glide needs to start by itself.
        Launch({0.0f, -11.0f, 0.0f});
        Step();
        ASSERT_TRUE(glide->Running());
    }

    Engine::GameObject* player = nullptr;
    GlideController* glide = nullptr;
    Engine::Rigidbody* body = nullptr;
    CharacterModesHandler* modes = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(GlideControllerTest, StartsByItselfOnlyWhenFallingFasterThanTenMetresPerSecond) {
    Launch({0.0f, -9.0f, 0.0f});
    Step();
    EXPECT_FALSE(glide->Running()) << "a 9 m/s fall";
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);

    // Launching again also puts the player back at full height, so the two falls differ in speed
    // alone.
    Launch({0.0f, -11.0f, 0.0f});
    Step();
    ASSERT_TRUE(glide->Running()) << "an 11 m/s fall";
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Glide);
    EXPECT_NEAR(GlideY(), 1.0f, 0.1f) << "the pitch jumps to spread out at once";
    EXPECT_FALSE(glide->Crashable()) << "before the glide animation plays";
    StepSeconds(0.5f);
    EXPECT_TRUE(glide->Crashable()) << "once the glide animation plays";
}

TEST_F(GlideControllerTest, LevellingOffEndsTheGlideAfterFourTenthsOfASecondUnlessTheFallResumes) {
    StartWeightlessGlide();
    SetLocalVelocity({0.0f, 0.0f, 0.0f});
    StepSeconds(0.3f);
    ASSERT_TRUE(glide->Running());
    // A fall of 5 m/s would not start a glide, but it is enough to keep a running one and to
    // restart the wait. Without the restart the two level stretches would add up to 0.6 s and the
    // glide would be over. Counted from the restart, 0.3 s is too short and 0.5 s is enough.
    SetLocalVelocity({0.0f, -5.0f, 0.0f});
    Step();
    SetLocalVelocity({0.0f, 0.0f, 0.0f});
    StepSeconds(0.3f);
    EXPECT_TRUE(glide->Running()) << "falling again restarted the wait";
    StepSeconds(0.2f);
    EXPECT_FALSE(glide->Running());
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
}

TEST_F(GlideControllerTest, TheStickSetsHowMuchForwardSpeedEachPhysicsStepKeeps) {
    struct Case {
        const char* name;
        float stick;
        float forwardKept;
    };
    for (const Case& c : {Case{"released", 0.0f, 0.94f}, Case{"pulled back", -1.0f, 0.8f}, Case{"full", 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        StartWeightlessGlide();
        SetLocalVelocity({5.0f, -20.0f, 10.0f});
        // Called once with no frame in between, so exactly one step of damping shows. Of 10 m/s
        // forward, 9.4 remain with the stick released, 8 with it pulled back and 10 with it full;
        // 5 m/s sideways becomes 4 in each case.
        glide->Control(player->Transform().TransformDirection({0.0f, 0.0f, c.stick}));
        const glm::vec3 after = LocalVelocity();
        EXPECT_NEAR(after.z, 10.0f * c.forwardKept, 1e-3f);
        EXPECT_NEAR(after.x, 4.0f, 1e-3f) << "sideways speed loses a fifth";
        EXPECT_NEAR(after.y, -20.0f, 1e-3f) << "the fall itself is left to the push and gravity";
        // Ends the glide so that the next case starts from a fresh one.
        glide->Stop();
    }
}

TEST_F(GlideControllerTest, PushingForwardFliesFasterAndFallsSlowerThanLettingGo) {
    const auto glideFor = [&](glm::vec2 stick) {
        body->SetUseGravity(true);
        Launch({0.0f, -12.0f, 0.0f});
        Step();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this
        // lambda returns the velocity.
        EXPECT_TRUE(glide->Running());
        PushJoystick(stick);
        StepSeconds(1.0f);
        // Read before the stick is released and the glide stopped, so neither can affect it.
        const glm::vec3 velocity = LocalVelocity();
        ReleaseJoystick();
        glide->Stop();
        return velocity;
    };
    const glm::vec3 released = glideFor({0.0f, 0.0f});
    const glm::vec3 pushed = glideFor({0.0f, 1.0f});
    EXPECT_GT(pushed.z, released.z + 1.0f);
    // Both values are negative while falling, so the greater one is the slower fall.
    EXPECT_GT(pushed.y, released.y) << "the push lifts";
}

TEST_F(GlideControllerTest, LandingOrFallingDownEndsTheGlide) {
    StartWeightlessGlide();
    player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Calling Control without a frame shows that this very step notices the ground, not a later
    // one.
    glide->Control(glm::vec3(0.0f));
    EXPECT_FALSE(glide->Running()) << "in the same physics step as the landing";

    // Starts over from full height, since the first half left the player on the ground.
    StartWeightlessGlide();
    player->GetComponent<RagdollHelper>()->SetRagdolled(true);
    EXPECT_FALSE(glide->Running()) << "a ragdoll does not glide";
}

}  // namespace
}  // namespace App::Player
