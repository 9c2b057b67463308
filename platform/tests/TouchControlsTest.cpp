/*
 * Drives the on-screen touch controls with simulated fingers and checks what the game reads back
 * by name. Each test builds its controls with Make, feeds touches or keys into the input system,
 * calls Step so that the controls take them in, and then asks TouchControls for button states and
 * axes. A finger belongs to the control it went down on, wherever it slides, unless a pad has
 * swipe-in turned on. Queued input shows up after a Step, whereas switching a control off or
 * clearing its keyboard axes takes effect at once.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchControls.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "platform/ui/touch/TouchPad.h"

namespace Engine {
namespace {

class TouchControlsTest : public EngineTest {
protected:
    // The screen is large enough for the rectangles used below. The input member is initialised
    // before this body runs, so it can be used here.
    TouchControlsTest() { input.SetScreen(1000, 500, 160.0f); }

    // A control whose screen rectangle is (x, y, w, h), named as the game names it.
    template <class T>
    T* Make(const std::string& name, float x, float y, float w, float h) {
        // With anchors and pivot all at zero, the anchored position is the lower left corner in
        // screen pixels and the size delta is the full size, so touch positions can be compared
        // directly with the arguments.
        GameObject* go = GameObject::Create(name);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        return go->AddComponent<T>();
    }

    InputSystem& input = world.Module<InputSystem>();
};

TEST_F(TouchControlsTest, ButtonIsHeldWhileItsFingerStaysDownWhereverItSlides) {
    Make<TouchButton>("JumpButton", 900, 0, 100, 100);
    // The first argument identifies the finger; later moves and the release must use the same
    // number to reach the same press.
    input.BeginTouch(3, {950, 50});
    Step();
    EXPECT_TRUE(TouchControls::GetButton("JumpButton"));
    EXPECT_TRUE(TouchControls::GetButtonDown("JumpButton"));

    input.MoveTouch(3, {100, 400});  // off the button
    Step();
    EXPECT_TRUE(TouchControls::GetButton("JumpButton"));
    EXPECT_FALSE(TouchControls::GetButtonDown("JumpButton")) << "down lasts one sample";

    input.EndTouch(3);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("JumpButton"));
    EXPECT_TRUE(TouchControls::GetButtonUp("JumpButton"));

    // A new finger outside the rectangle must not press the button, even though the earlier finger
    // could leave it and still hold it.
    input.BeginTouch(4, {10, 10});  // elsewhere
    Step();
    EXPECT_FALSE(TouchControls::GetButton("JumpButton"));
}

TEST_F(TouchControlsTest, JoystickAxesAreTheOffsetOverTheRadiusWithinTheUnitCircle) {
    // Centre (150, 150), radius 100.
    Make<TouchJoystick>("Joystick", 50, 50, 200, 200);
    struct Case {
        glm::vec2 position;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{150, 150}, {0.0f, 0.0f}},
        {{200, 150}, {0.5f, 0.0f}},
        {{150, 75}, {0.0f, -0.75f}},
        {{250, 250}, {0.70710677f, 0.70710677f}},  // the corner is outside the circle: clamped to length 1
        {{600, 150}, {1.0f, 0.0f}},                // far off the stick, still held by it
    };
    input.BeginTouch(0, {150, 150});
    // Each value is (position - centre) / 100: x = 200 gives 50 / 100 = 0.5, and y = 75 gives
    // -0.75. The corner gives (1, 1) with length 1.414, which is scaled down to 0.7071 on both
    // axes.
    for (const Case& c : cases) {
        input.MoveTouch(0, c.position);
        Step();
        EXPECT_NEAR(TouchControls::GetAxis("HorizontalJoystick"), c.expected.x, 1e-5f) << c.position.x;
        EXPECT_NEAR(TouchControls::GetAxis("VerticalJoystick"), c.expected.y, 1e-5f) << c.position.y;
    }
    // The stick springs back: once its finger is lifted both axes read exactly zero after the next
    // step.
    input.EndTouch(0);
    Step();
    EXPECT_EQ(TouchControls::GetAxis("HorizontalJoystick"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxis("VerticalJoystick"), 0.0f);
}

TEST_F(TouchControlsTest, JoystickStandsInForTheKeyboardAxesWhileNoFingerIsOnIt) {
    InputAxisDefinition horizontal;
    horizontal.name = "Horizontal";
    horizontal.negativeKey = KeyCode::A;
    horizontal.positiveKey = KeyCode::D;
    // Copies the horizontal axis, so both share the same remaining settings and differ in name and
    // keys.
    InputAxisDefinition vertical = horizontal;
    vertical.name = "Vertical";
    vertical.negativeKey = KeyCode::S;
    vertical.positiveKey = KeyCode::W;
    InputManagerTable keyAxes;
    keyAxes.Add(horizontal);
    keyAxes.Add(vertical);
    input.SetTable(keyAxes);
    auto* stick = Make<TouchJoystick>("Joystick", 50, 50, 200, 200);
    input.SetKey(KeyCode::W, true);
    input.SetKey(KeyCode::D, true);
    // The keys are held for a whole second before the check, so a zero here cannot come from too
    // little time passing.
    StepSeconds(1.0f);
    EXPECT_EQ(TouchControls::GetAxis("VerticalJoystick"), 0.0f) << "the keys move the stick only when asked";

    // Both key axes at 1 would give a length of 1.414, so the keys go through the same unit circle
    // limit as a finger and give 0.7071 each.
    stick->SetKeyboardAxes("Horizontal", "Vertical");
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("HorizontalJoystick"), 0.70710677f, 1e-5f) << "a diagonal is no faster";
    EXPECT_NEAR(TouchControls::GetAxis("VerticalJoystick"), 0.70710677f, 1e-5f);

    // 50 pixels below the centre gives -50 / 100 = -0.5. W and D are still down, so any share of
    // the keys would show in the result.
    input.BeginTouch(0, {150, 100});  // a finger wins over the keys
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("HorizontalJoystick"), 0.0f, 1e-5f);
    EXPECT_NEAR(TouchControls::GetAxis("VerticalJoystick"), -0.5f, 1e-5f);
    input.EndTouch(0);
    // Two steps are run here, so the test does not require the keys to count in the very step that
    // handles the release.
    Step(2);
    EXPECT_NEAR(TouchControls::GetAxis("VerticalJoystick"), 0.70710677f, 1e-5f) << "back to the keys";

    // Without axis names the stick reads zero at once, with no Step in between, although W is
    // still down.
    stick->SetKeyboardAxes("", "");
    EXPECT_EQ(TouchControls::GetAxis("VerticalJoystick"), 0.0f);
}

TEST_F(TouchControlsTest, CameraPadGivesTheFramesMovementAndTouchEvents) {
    // The pad reports as Horizontal and Vertical, apart from the HorizontalJoystick and
    // VerticalJoystick axes of the stick.
    auto* pad = Make<TouchPad>("CameraPad", 500, 0, 500, 500);
    int starts = 0, ends = 0;
    pad->TouchStart.Add([&](const Touch&) { ++starts; });
    pad->TouchEnd.Add([&](const Touch&) { ++ends; });

    input.BeginTouch(1, {700, 200});
    Step();
    EXPECT_EQ(starts, 1);
    // The move is (20, -10) pixels, which at 0.1 per pixel gives 2 and -1. These are movements,
    // not positions, so they are not limited to 1.
    input.MoveTouch(1, {720, 190});
    Step();
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 2.0f, 1e-5f) << "20 px at sensitivity 0.1";
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), -1.0f, 1e-5f);
    // A step without a move must bring the axis back to zero, or the camera would go on turning
    // under a resting finger.
    Step();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f) << "no movement, no look";
    input.EndTouch(1);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TouchControls::FindPad("CameraPad"), pad);
}

TEST_F(TouchControlsTest, SwipeInLetsThePadTakeOverAFingerHoldingAHiddenButton) {
    Make<TouchButton>("AttackButton", 0, 0, 100, 100);
    auto* pad = Make<TouchPad>("CameraPad", 500, 0, 500, 500);
    int starts = 0;
    pad->TouchStart.Add([&](const Touch&) { ++starts; });

    // Both settings run on the same two controls, so each round has to lift the finger and show
    // the button again before the next begins.
    for (bool swipeIn : {false, true}) {
        SCOPED_TRACE(swipeIn ? "swipe-in on" : "swipe-in off");
        starts = 0;
        TouchControls::SetSwipeIn("CameraPad", swipeIn);
        input.BeginTouch(2, {50, 50});
        Step();
        // The rest of the round relies on the button holding this finger, so the test stops here
        // if it does not.
        ASSERT_TRUE(TouchControls::GetButtonDown("AttackButton"));
        TouchControls::Hide("AttackButton");  // what the game's swipe groups do
        input.MoveTouch(2, {600, 50});        // slides onto the pad
        Step();
        // The first move brings the finger onto the pad and this one is measured there: 30 pixels
        // * 0.1 = 3. The long slide from the button is not part of it.
        input.MoveTouch(2, {630, 50});
        Step();
        EXPECT_TRUE(TouchControls::GetButton("AttackButton")) << "a hidden button keeps working";
        // Without swipe-in the pad ignores a finger that went down elsewhere. With it the pad
        // reports one start, and the button keeps the finger too.
        EXPECT_EQ(starts, swipeIn ? 1 : 0);
        EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), swipeIn ? 3.0f : 0.0f, 1e-5f);
        input.EndTouch(2);
        Step();
        EXPECT_FALSE(TouchControls::GetButton("AttackButton"));
        EXPECT_FALSE(pad->Touched());
        TouchControls::Show("AttackButton");
    }
}

TEST_F(TouchControlsTest, HiddenButtonStillTakesNewTouches) {
    Make<TouchButton>("InteractButton", 0, 0, 100, 100);
    // Hiding affects the look alone. To stop a control from taking touches, its object has to be
    // switched off.
    TouchControls::Hide("InteractButton");
    EXPECT_FALSE(TouchControls::IsVisible("InteractButton"));
    input.BeginTouch(0, {10, 10});
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("InteractButton"));
}

TEST_F(TouchControlsTest, TheControlEnabledLastIsOnTop) {
    Make<TouchButton>("Below", 0, 0, 200, 200);
    Make<TouchButton>("Above", 100, 100, 200, 200);
    // The buttons overlap from (100, 100) to (200, 200). Finger 0 lands in that square and finger
    // 1 on the part that belongs to the lower button alone.
    input.BeginTouch(0, {150, 150});
    input.BeginTouch(1, {50, 50});
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Above"));
    EXPECT_TRUE(TouchControls::GetButton("Below")) << "only the overlap goes to the upper one";
    // With finger 1 gone the lower button must be free, which proves that finger 0 was never
    // passed through to it.
    input.EndTouch(1);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("Above"));
    EXPECT_FALSE(TouchControls::GetButton("Below"));
}

TEST_F(TouchControlsTest, SwitchedOffControlReleasesAndIsNotFound) {
    auto* button = Make<TouchButton>("RopeButton", 0, 0, 100, 100);
    input.BeginTouch(0, {10, 10});
    Step();
    // The release and the removal from lookup by name happen inside this call, with no Step before
    // the checks.
    button->GameObject().SetActive(false);
    EXPECT_FALSE(TouchControls::GetButton("RopeButton"));
    EXPECT_FALSE(TouchControls::Exists("RopeButton"));
    button->GameObject().SetActive(true);
    EXPECT_FALSE(button->Held()) << "the press ended when the button was switched off";
    // Finger 0 is still down inside the rectangle, so this step shows that a press needs a touch
    // that begins while the button is on.
    Step();
    EXPECT_FALSE(TouchControls::GetButton("RopeButton")) << "the old finger does not come back to it";
}

TEST_F(TouchControlsTest, MissingNamesReadAsReleasedButChangesToThemAreLogged) {
    // Reads of an unknown name give the resting value and log nothing, so game code can ask for
    // controls that a given screen does not have.
    EXPECT_FALSE(TouchControls::GetButton("TankRockets"));
    EXPECT_FALSE(TouchControls::GetButtonDown("TankRockets"));
    EXPECT_EQ(TouchControls::GetAxis("VerticalJoystick"), 0.0f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);

    // A change to an unknown name does nothing but log an error. The wording depends on whether a
    // control, a pad or a button was looked for.
    TouchControls::Hide("TankRockets");
    TouchControls::SetSwipeIn("CameraPad", true);
    TouchControls::SetButtonSprites("TankRockets", nullptr, nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Touch control \"TankRockets\" was not found"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Touch pad \"CameraPad\" was not found"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Touch button \"TankRockets\" was not found"));
}

TEST_F(TouchControlsTest, ButtonLookIsSetByNameAndFollowsThePress) {
    auto* button = Make<TouchButton>("VehicleButtonObject", 0, 0, 100, 100);
    // From here on the button is addressed by this name, not by that of its object.
    button->SetControlName("VehicleButton");  // the control name wins over the object's
    auto texture = std::make_shared<Texture2D>(8, 8);
    auto car = Sprite::Create(texture, Rect{0, 0, 4, 8});
    auto carPressed = Sprite::Create(texture, Rect{4, 0, 4, 8});
    TouchControls::SetButtonSprites("VehicleButton", car, carPressed);
    TouchControls::SetButtonColor("VehicleButton", {1.0f, 0.0f, 0.0f, 1.0f});
    // The pressed colour is kept apart from the normal one, so GetButtonColor still returns the
    // red set above.
    button->SetPressedColor({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(TouchControls::GetButtonNormalSprite("VehicleButton"), car);
    EXPECT_EQ(TouchControls::GetButtonPressedSprite("VehicleButton"), carPressed);
    EXPECT_EQ(TouchControls::GetButtonColor("VehicleButton"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(button->CurrentSprite(), car);
    // The look follows the press: after the step both the sprite and the colour switch to their
    // pressed versions.
    input.BeginTouch(0, {10, 10});
    Step();
    EXPECT_EQ(button->CurrentSprite(), carPressed);
    EXPECT_EQ(button->CurrentColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace Engine
