/*
 * Plays the loaded game scene with injected stick, buttons, keys and mouse, and measures how the
 * player and the camera move. The fixture sets the control mode, loads the scene and lets it
 * settle; touch is the default and a derived fixture uses the keyboard. Movement is measured as
 * the distance covered over stepped time, after a run-up that lets the speed level out. While
 * stepping, the fixture also gathers the names of the player's one-shot sounds, which the keyboard
 * test uses to check steps and blows.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/GameContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/touch/TouchControls.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/PlayerMonitor.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

class GameSceneTest : public Testing::PlayerTestScene {
protected:
    // The scene's controls are built for the control mode of the run.
    explicit GameSceneTest(ControlMode mode = ControlMode::touch) : PlayerTestScene(false) {
        InputUtils::SetControlMode(mode);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        // Found before the first steps, so sounds from the settling time are gathered too.
        player = Engine::FindWithTag(Tags::Player);
        StepSeconds(0.5f);
    }

    // Straight distance on the ground between start and end: 3 along x and 4 along z give 5.
    // Height is left out, and over one second the result is the mean speed.
    float Travel(float seconds) {
        const glm::vec3 from = player->Transform().Position();
        StepSeconds(seconds);
        const glm::vec3 to = player->Transform().Position();
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }

    // Steps one frame at a time, noting the one-shots the player's sound source starts.
    void StepSeconds(float seconds) {
        // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so half a second
        // gives 30.5, cut to 30, and a product just below a whole number loses no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Step();
            // Time still runs without a player, so the constructor gets through and a test can
            // report the missing player itself.
            if (!player) continue;
            for (const auto& shot : player->GetComponent<Engine::AudioSource>()->OneShots())
                heard.insert(shot.clip->Name());
        }
    }
    // Matches the start of a name, so numbered variants of one sound count alike; upper and lower
    // case matter.
    bool Heard(std::string_view prefix) const {
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& name) { return name.starts_with(prefix); });
    }

    Engine::GameObject* player = nullptr;
    // Grows from the constructor on until a test clears it, and tells whether a sound was started,
    // not how often.
    std::set<std::string> heard;
};

TEST_F(GameSceneTest, HoldsThePlayerAtItsStartAndTheSpawnPoints) {
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = Engine::FindWithTag(Tags::PlayerInitPosition)->Transform().Position();
    // Checked after half a second of stepping, so the player must also have stayed at its start
    // and not slid or fallen away.
    EXPECT_LT(glm::distance(player->Transform().Position(), start), 0.1f);
    EXPECT_NE(Engine::FindWithTag(Tags::HospitalSpawnPosition), nullptr);
    EXPECT_NE(Engine::FindWithTag(Tags::PoliceSpawnPosition), nullptr);
    EXPECT_FALSE(Engine::FindGameObjectsWithTag(Tags::Interaction).empty());
    EXPECT_TRUE(player->GetComponent<Player::CharacterControl>()->Grounded());
    EXPECT_EQ(player->GetComponent<Player::CharacterModesHandler>()->GetRunningMode(), Player::CharacterMode::Default);
}

// The camera looks north from behind the player, so the joystick's forward is world +Z.
TEST_F(GameSceneTest, InjectedInputWalksTurnsSprintsAndJumps) {
    PushJoystick({0.0f, 1.0f});
    // Run-up: the measurement that follows should see the steady speed and not the start from
    // rest.
    StepSeconds(1.5f);
    const float run = Travel(1.0f);
    EXPECT_NEAR(run, 4.5f, 0.6f) << "a full joystick runs";
    EXPECT_GT(player->Transform().Position().z, 5.0f) << "northward";

    Press(InputUtils::RunFast);
    StepSeconds(1.5f);
    const float sprint = Travel(1.0f);
    // Relative to the run just measured: at 4.5 a second the sprint has to pass 5.85. The stick is
    // still held forward.
    EXPECT_GT(sprint, run * 1.3f);
    Release(InputUtils::RunFast);

    PushJoystick({-1.0f, 0.0f});
    StepSeconds(1.5f);
    EXPECT_LT(player->Transform().Forward().x, -0.9f) << "turned west";
    // Taken after the turn, so only the way west counts and the curve leading into it does not.
    const float x0 = player->Transform().Position().x;
    StepSeconds(1.0f);
    EXPECT_LT(player->Transform().Position().x - x0, -3.0f);

    ReleaseJoystick();
    StepSeconds(1.0f);
    EXPECT_LT(Travel(0.5f), 0.2f) << "stops without input";
    // Read at rest, as the base for the height of the jump.
    const float groundY = player->Transform().Position().y;
    Tap(InputUtils::Jump);
    float highest = groundY;
    // The peak can fall in any frame and the player may be on its way down at the end, so the
    // highest point of the whole second is kept.
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, player->Transform().Position().y);
    }
    EXPECT_GT(highest - groundY, 0.5f);
}

// Passes the mode to the base constructor because the controls are built when the scene loads
// there.
class KeyboardGameSceneTest : public GameSceneTest {
protected:
    KeyboardGameSceneTest() : GameSceneTest(ControlMode::keyboard) {}
};

// At a desktop the same scene is played with the keys: the on-screen controls are hidden and the movement
// stick follows the keyboard's axes.
TEST_F(KeyboardGameSceneTest, KeysWalkSprintJumpAndStrike) {
    for (const char* control : {"Joystick", "CameraPad", "AttackButton", "JumpButton"})
        EXPECT_FALSE(Engine::TouchControls::IsVisible(control)) << control;

    // W stays down until after the sprint, which needs both keys.
    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(1.5f);
    EXPECT_TRUE(Heard("Footstep")) << "running feet are heard";
    const float run = Travel(1.0f);
    EXPECT_NEAR(run, 4.5f, 0.6f) << "W runs like a full stick";
    EXPECT_GT(player->Transform().Position().z, 5.0f) << "northward";

    input.SetKey(Engine::KeyCode::LeftShift, true);
    StepSeconds(1.5f);
    EXPECT_GT(Travel(1.0f), run * 1.3f) << "left Shift sprints";
    input.SetKey(Engine::KeyCode::LeftShift, false);
    input.SetKey(Engine::KeyCode::W, false);
    StepSeconds(1.0f);
    EXPECT_LT(Travel(0.5f), 0.2f) << "stops when the key is let go";

    const float groundY = player->Transform().Position().y;
    // Down for one frame only: a tap, not a hold.
    input.SetKey(Engine::KeyCode::Space, true);
    Step();
    input.SetKey(Engine::KeyCode::Space, false);
    float highest = groundY;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, player->Transform().Position().y);
    }
    EXPECT_GT(highest - groundY, 0.5f) << "Space jumps";
    // The jump is a tall one: wait for the landing.
    for (int i = 0; i < 240 && !player->GetComponent<Player::CharacterControl>()->Grounded(); ++i) Step();
    // The wait above gives up after 240 frames, or four seconds, so a player that never lands
    // cannot hang the test. This half second lets the landing settle before the blow.
    StepSeconds(0.5f);

    // Drops the sounds of walking and jumping, so that only what starts from here on can count as
    // the blow.
    heard.clear();
    input.SetMouseButton(0, true);
    StepSeconds(0.2f);
    input.SetMouseButton(0, false);
    // Keeps gathering after the button is let go, as the sound may start later than the press. The
    // fight mode must still be running at the end of this second.
    StepSeconds(1.0f);
    EXPECT_TRUE(Heard("Swing") || Heard("Strike")) << "a blow is heard";
    EXPECT_EQ(player->GetComponent<Player::CharacterModesHandler>()->GetRunningMode(),
              Player::CharacterMode::AdvancedFight)
        << "the left mouse button strikes";
}

// The follow camera keeps behind the player as it walks, and the mouse turns it.
TEST_F(KeyboardGameSceneTest, CameraFollowsThePlayerAndTheMouseTurnsIt) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Despite its name this is only the distance on the ground and says nothing about the side;
    // that is checked by comparing z further down.
    auto behind = [&] {
        return glm::length(glm::vec2(camera->Transform().Position().x - player->Transform().Position().x,
                                     camera->Transform().Position().z - player->Transform().Position().z));
    };
    const float startDistance = behind();
    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(3.0f);
    input.SetKey(Engine::KeyCode::W, false);
    // Gives the camera time to catch up once the player has stopped.
    StepSeconds(1.0f);
    EXPECT_GT(player->Transform().Position().z, 8.0f);
    EXPECT_NEAR(behind(), startDistance, 1.0f) << "the camera came along";
    // The player walked towards +Z, so a smaller z means the camera is behind it.
    EXPECT_LT(camera->Transform().Position().z, player->Transform().Position().z) << "from behind";

    const glm::vec3 lookBefore = camera->Transform().Forward();
    // A sideways sweep of 600 units, spread over half a second of frames.
    for (int i = 0; i < 30; ++i) {
        input.AddMouseDelta({20.0f, 0.0f});
        Step();
    }
    const glm::vec3 lookAfter = camera->Transform().Forward();
    EXPECT_LT(glm::dot(glm::vec2(lookBefore.x, lookBefore.z), glm::vec2(lookAfter.x, lookAfter.z)), 0.95f)
        << "the mouse turned the view";
}

}  // namespace
}  // namespace App
