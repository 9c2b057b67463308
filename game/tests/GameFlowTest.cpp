/*
 * Loads the game scene into a test world and drives its pause, resume and shopping flow with
 * injected keys, button clicks and application notices. The checks then read the time scale, the
 * active panel, the cursor and the object hierarchy. The control mode is chosen before the scene
 * is built, with keyboard as the default, and a derived fixture repeats the setup for touch. Keys
 * take effect through stepped frames, while button clicks and application notices are checked
 * right after the call, before another frame runs.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "gui/PanelsManager.h"
#include "gui/Pauser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/camera/CameraManager.h"
#include "player/camera/TramonCamera.h"
#include "player/input/PCKeysController.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene with its game flow.
class GameFlowTest : public Testing::PlayerTestScene {
protected:
    explicit GameFlowTest(ControlMode mode = ControlMode::keyboard) : PlayerTestScene(false) {
        // The mode has to be set before the scene loads, since it decides what gets built: in
        // touch mode the scene holds no PCKeysController.
        InputUtils::SetControlMode(mode);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        StepSeconds(0.5f);
    }

    // One press is one frame down and one frame up. The second step lets the release be seen, so
    // two calls in a row with the same key count as two presses and not as one long hold.
    void Hit(Engine::KeyCode key) {
        input.SetKey(key, true);
        Step();
        input.SetKey(key, false);
        Step();
    }

    // Needs both a locked and a hidden cursor, so its negation already holds when one of the two
    // is missing. Where a fully free cursor matters, the lock state and the visibility are checked
    // separately.
    bool CursorLocked() const {
        return Engine::Cursor::LockState() == Engine::CursorLockMode::Locked && !Engine::Cursor::Visible();
    }

    // Active in the hierarchy, so shown and drawn.
    static bool Shown(const std::string& path) {
        // A path that finds nothing counts as not shown, so a negative check alone does not prove
        // that the object exists.
        const Engine::GameObject* found = Engine::FindObject(path);
        return found && found->ActiveInHierarchy();
    }

    GUI::PanelsManager* panels = nullptr;
};

TEST_F(GameFlowTest, EscapePausesTheGameAndEscapeAgainResumesIt) {
    // Each message logged while the scene was loading and settling fails the test under its own
    // text, and the test goes on.
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_FALSE(Shown("PanelsManager/PausePanel"));
    EXPECT_TRUE(CursorLocked());

    Hit(Engine::KeyCode::Escape);
    EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
    EXPECT_FALSE(Shown("PanelsManager/GamePanel"));
    // An assertion, because the next line dereferences the label it finds.
    ASSERT_TRUE(Shown("PanelsManager/PausePanel/PausedLabel"));
    EXPECT_EQ(Engine::FindObject("PausedLabel")->GetComponent<Engine::Label>()->Text(), "Paused");
    EXPECT_TRUE(Shown("PanelsManager/PausePanel/ResumeHint"));
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);
    EXPECT_TRUE(Engine::Cursor::Visible());
    // The freed mouse works the menu; the view behind it stands still with game time.
    const Engine::Transform& view = Engine::FindWithTag(Tags::MainCamera)->Transform();
    // A copy of the rotation, because view refers to the live camera and would give the later
    // value.
    const glm::quat before = view.Rotation();
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of 20 add up to 600 units of sideways mouse travel, the same sweep that
        // turns the view in GameSceneTest when the game is not paused.
        input.AddMouseDelta({20.0f, 0.0f});
        Step();
    }
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.9999 allows a turn of about 1.6 degrees.
    EXPECT_GT(glm::dot(before, view.Rotation()), 0.9999f);

    Hit(Engine::KeyCode::Escape);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_FALSE(Shown("PanelsManager/PausePanel"));
    EXPECT_TRUE(CursorLocked());
}

// The keys hear of the end of the pause, so the cursor goes back to the game and Escape pauses again.
TEST_F(GameFlowTest, TheResumeButtonEndsThePauseThroughTheKeys) {
    Hit(Engine::KeyCode::Escape);
    ASSERT_TRUE(Shown("PanelsManager/PausePanel/ResumeButton"));
    Engine::FindObject("PanelsManager/PausePanel/ResumeButton")->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_FALSE(PCKeysController::Instance()->PauseShowed());
    // The panel and the pause flag change within the click itself; the cursor is looked at only
    // after a further frame.
    Step();
    EXPECT_TRUE(CursorLocked());
    // If the keys still believed the pause was on, this press would end it instead of starting a
    // new one.
    Hit(Engine::KeyCode::Escape);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
    EXPECT_EQ(Engine::FindObject("SharedGui/PauseButton"), nullptr) << "the keys own Escape";
}

// The stick stays: the player's movement is read from it in every control mode.
TEST_F(GameFlowTest, TheKeysHideTheTouchControlsButTheStickAndTheKeysStillWalk) {
    const Engine::GameObject* controls = Engine::FindObject("OnScreenControls");
    ASSERT_NE(controls, nullptr);
    // Guards the loop below: with the stick as the only child, it would pass without having
    // checked one hidden control.
    ASSERT_GT(controls->Transform().ChildCount(), 2);
    // The comparison works both ways: the stick must be active and each other child inactive. It
    // reads the child's own flag, so the state of the parents plays no part.
    for (const Engine::Transform* child : controls->Transform().Children())
        EXPECT_EQ(child->GameObject().ActiveSelf(), child->GameObject().Name() == "Joystick")
            << child->GameObject().Name();

    // A pause and a resume come first, so the walk also proves that the switch of screens left the
    // stick working.
    Hit(Engine::KeyCode::Escape);
    Hit(Engine::KeyCode::Escape);
    Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    const float startZ = player->Transform().Position().z;
    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(1.5f);
    // At the running speed of about 4.5 a second, 1.5 seconds would give 6.75, so 3 leaves room
    // for speeding up.
    EXPECT_GT(player->Transform().Position().z - startZ, 3.0f) << "W walks after the pause";
}


TEST_F(GameFlowTest, EscapeLeavesShoppingForThePlayerCameraAndTheGameScreen) {
    auto* cameras = Engine::FindObjectOfType<Camera::CameraManager>();
    ASSERT_NE(cameras, nullptr);
    // The menu camera and the pause panel are set by hand before the shop opens, so that Escape
    // has both a camera and a screen to change back.
    cameras->SetMenuCamera();
    panels->ShowPanel(GUI::PanelType::Pause);
    auto* keys = PCKeysController::Instance();
    keys->ShowShop();
    Step();
    EXPECT_FALSE(CursorLocked()) << "free while shopping";

    // A single press has to close the shop without opening a pause in its place.
    Hit(Engine::KeyCode::Escape);
    EXPECT_FALSE(keys->ShoppingShowed());
    EXPECT_FALSE(keys->PauseShowed());
    EXPECT_TRUE(cameras->FollowCamera()->IsEnabled());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    Step();
    EXPECT_TRUE(CursorLocked());
}

// Leaving the game for the background, or its window for another, pauses it in every control mode.
struct BackgroundCase {
    const char* name;
    // A plain function pointer, so a case can only be a lambda without captures. The keyboard test
    // calls it twice in a row.
    void (*leave)(Engine::World&);
};
// The two notices have opposite senses: leaving is true for the pause and false for the focus.
const BackgroundCase backgroundCases[] = {
    {"sent to the background", [](Engine::World& w) { w.NotifyApplicationPause(true); }},
    {"window lost the focus", [](Engine::World& w) { w.NotifyApplicationFocus(false); }},
};

// With the keys the pause is theirs: one Escape ends it, as after a pause by Escape.
TEST_F(GameFlowTest, LeavingTheGamePausesItAndOneEscapeResumes) {
    // The cases share one world, so each must end with the game running again for the next to
    // start from the same state.
    for (const BackgroundCase& c : backgroundCases) {
        SCOPED_TRACE(c.name);
        c.leave(world);
        EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
        EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
        EXPECT_TRUE(PCKeysController::Instance()->PauseShowed());
        c.leave(world);
        EXPECT_TRUE(PCKeysController::Instance()->PauseShowed()) << "a second notice keeps the one pause";
        // Both return notices are sent whichever way the game was left, so one loop body serves
        // both cases.
        world.NotifyApplicationPause(false);
        world.NotifyApplicationFocus(true);
        EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause)) << "coming back does not resume";
        Hit(Engine::KeyCode::Escape);
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    }
}

// Hands the mode up to the base constructor, which loads the scene; setting it in this
// constructor's body would come too late.
class TouchGameFlowTest : public GameFlowTest {
protected:
    TouchGameFlowTest() : GameFlowTest(ControlMode::touch) {}
};

TEST_F(TouchGameFlowTest, LeavingTheGamePausesIt) {
    for (const BackgroundCase& c : backgroundCases) {
        SCOPED_TRACE(c.name);
        c.leave(world);
        EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
        EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
        // The Resume button alone ends the pause here, with no return notice sent, and makes the
        // game ready for the next case.
        Engine::FindObject("PanelsManager/PausePanel/ResumeButton")->GetComponent<Engine::Button>()->Click();
        EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    }
}

// A desktop played with the on-screen controls keeps them and a free cursor: the keys are not built, and the
// on-screen pause button and the pause screen's Resume button take Escape, one transition per press.
TEST_F(TouchGameFlowTest, KeepsTheOnScreenControlsAndTheFreeCursorAndPausesOnEscape) {
    EXPECT_EQ(Engine::FindObjectOfType<PCKeysController>(), nullptr);
    EXPECT_NE(Engine::FindObjectOfType<Pauser>(), nullptr);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    for (const char* control : {"CameraPad", "Joystick", "AttackButton"})
        EXPECT_TRUE(Shown(std::string("OnScreenControls/") + control)) << control;
    EXPECT_TRUE(Shown("SharedGui/PauseButton"));

    // If the pause button and the Resume button both took the same press, the game would pause and
    // resume within this one call and the checks below would find it running.
    Hit(Engine::KeyCode::Escape);
    EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
    EXPECT_TRUE(Shown("PanelsManager/PausePanel/ResumeButton"));
    EXPECT_FALSE(Shown("SharedGui/PauseButton")) << "the pause screen keeps no shared item";
    EXPECT_FALSE(Shown("OnScreenControls/Joystick"));
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);

    Hit(Engine::KeyCode::Escape);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_TRUE(Shown("SharedGui/PauseButton"));
    EXPECT_TRUE(Shown("OnScreenControls/Joystick")) << "the game screen switches the stick on again";
    // Unlike in keyboard mode, resuming must not lock the cursor, as the on-screen controls need
    // it.
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);
}

// The buttons' click handlers as the engine's buttons call them.
TEST_F(TouchGameFlowTest, ThePauseAndResumeButtonsWorkByClick) {
    Engine::FindObject("SharedGui/PauseButton")->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause));
    Engine::FindObject("PanelsManager/PausePanel/ResumeButton")->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Sent after a full round of pause and resume, so it shows that a game resumed by click can
    // still be paused by leaving it.
    world.NotifyApplicationPause(true);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Pause)) << "sent to the background";
}

}  // namespace
}  // namespace App
