#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/input/InputUtils.h"
#include "gui/flight/AccelerationJoystick.h"
#include "gui/flight/CameraPositionRotator.h"
#include "gui/flight/TiltController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchPad.h"
#include "player/tests/PlayerTestScene.h"

namespace App::Player {
namespace {

// The flight widgets over the touch kit: the camera pad over the right half of the screen, the stick at the
// bottom left, and the scene's lever service.
class FlightWidgetsTest : public Testing::PlayerTestScene {
protected:
    static constexpr int PadFinger = 7;
    static constexpr glm::vec2 PadStart{900.0f, 200.0f};

    FlightWidgetsTest() : PlayerTestScene(false) {
        MakeControls();
        Engine::GameObject* pad = Engine::GameObject::Create("CameraPad");
        auto* area = pad->AddComponent<Engine::RectTransform>();
        area->SetAnchorMin({0.5f, 0.0f});
        area->SetAnchorMax({1.0f, 1.0f});
        area->SetSizeDelta({0.0f, 0.0f});
        pad->AddComponent<Engine::TouchPad>();
        lever = Engine::GameObject::Create("AccelerationJoystick")->AddComponent<AccelerationJoystick>();
    }

    // A finger on the pad, moved by `step` pixels every frame for that many frames; still held after.
    void Swipe(glm::vec2 step, int frames) {
        if (!swiping) {
            input.BeginTouch(PadFinger, PadStart);
            Step();
            swiping = true;
            finger = PadStart;
        }
        for (int frame = 0; frame < frames; ++frame) {
            finger += step;
            input.MoveTouch(PadFinger, finger);
            Step();
        }
    }
    void Lift() {
        input.EndTouch(PadFinger);
        swiping = false;
        Step();
    }

    template <class T>
    T* MakeOnObject(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        auto* component = go->AddComponent<T>();
        go->SetActive(true);
        return component;
    }

    static float Signed(float degrees) { return Engine::Mathf::DeltaAngle(0.0f, degrees); }

    AccelerationJoystick* lever = nullptr;
    bool swiping = false;
    glm::vec2 finger{0.0f};
};

// A swipe moves the lever by a tenth of the look axis at every physics step, a swipe up towards -1; it stays
// where it was left, and never passes the ends.
TEST_F(FlightWidgetsTest, SwipesMoveTheLeverWhichStaysWhereItWasLeft) {
    lever->SetVerticalAxis(1.0f);
    // 6 px a frame at the pad's sensitivity of 0.1: a look axis of 0.6, the lever 0.06 lower each step.
    Swipe({0.0f, 6.0f}, 30);
    const int steps = static_cast<int>(std::round(0.5f / Engine::Time::FixedDeltaTime()));
    EXPECT_NEAR(lever->GetVerticalAxis(), 1.0f - 0.06f * static_cast<float>(steps), 0.07f);
    Swipe({0.0f, 6.0f}, 30);
    EXPECT_FLOAT_EQ(lever->GetVerticalAxis(), -1.0f) << "held at the end";
    Lift();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(lever->GetVerticalAxis(), -1.0f) << "nothing returns it to the centre";

    Swipe({0.0f, -6.0f}, 10);
    Lift();
    const float left = lever->GetVerticalAxis();
    EXPECT_GT(left, -1.0f) << "a swipe down raises it";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(lever->GetVerticalAxis(), left);
}

// At a desktop the mouse's vertical movement stands for the swipe, and the lever keys move it too.
TEST_F(FlightWidgetsTest, AtADesktopTheMouseAndTheLeverKeysMoveTheLever) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    // A frame without a physics step reads nothing; two frames in a row always hold one.
    for (int frame = 0; frame < 2; ++frame) {
        input.AddMouseDelta({0.0f, 20.0f});
        Step();
    }
    EXPECT_LT(lever->GetVerticalAxis(), 0.0f) << "the mouse moved up";
    Step();
    lever->SetVerticalAxis(0.0f);
    input.SetKey(Engine::KeyCode::Space, true);
    StepSeconds(0.5f);
    input.SetKey(Engine::KeyCode::Space, false);
    EXPECT_NEAR(lever->GetVerticalAxis(), -0.5f, 0.05f) << "I climbs at half the range a half second";
    input.SetKey(Engine::KeyCode::C, true);
    StepSeconds(3.0f);
    input.SetKey(Engine::KeyCode::C, false);
    EXPECT_FLOAT_EQ(lever->GetVerticalAxis(), 1.0f);
}

// The body leans with the stick: forward by the offset and, only while pushed forward, further by the lever;
// rolled against the sideways push.
TEST_F(FlightWidgetsTest, TheTiltFollowsTheStickAndTheLeverOnlyWhilePushedForward) {
    auto* tilt = MakeOnObject<TiltController>("Body");
    const struct {
        glm::vec2 stick;
        float lever, pitch, roll;
    } cases[] = {
        {{0.0f, 1.0f}, 0.5f, 10.0f + 0.5f * 20.0f, 0.0f},
        {{0.0f, 1.0f}, -1.0f, 10.0f - 20.0f, 0.0f},
        {{0.0f, -1.0f}, 1.0f, -10.0f, 0.0f},
        {{1.0f, 0.0f}, 1.0f, 0.0f, -20.0f},
        {{0.0f, 0.0f}, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y << " lever " << c.lever);
        lever->SetVerticalAxis(c.lever);
        if (c.stick == glm::vec2(0.0f))
            ReleaseJoystick();
        else
            PushJoystick(c.stick);
        StepSeconds(1.5f);
        const glm::vec3 angles = tilt->Transform().LocalEulerAngles();
        EXPECT_NEAR(Signed(angles.x), c.pitch, 0.5f);
        EXPECT_NEAR(Signed(angles.z), c.roll, 0.5f);
    }
    // From level, one physics step turns it by at most the speed's share of the step.
    PushJoystick({1.0f, 0.0f});
    Step();
    tilt->Transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tilt->FixedUpdate();
    EXPECT_NEAR(Engine::Mathf::Angle(tilt->Transform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
                50.0f * Engine::Time::FixedDeltaTime(), 0.01f);
}

// The pivot's pitch follows the lever at once; its yaw is held at 0 unless it may turn with the look axis.
TEST_F(FlightWidgetsTest, TheCameraPivotPitchesWithTheLeverAndTurnsOnlyWhenAllowed) {
    auto* pivot = MakeOnObject<CameraPositionRotator>("Pivot");
    pivot->verticalAngleOffset = 5.0f;
    lever->SetVerticalAxis(0.5f);
    pivot->Transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Step(2);
    EXPECT_NEAR(Signed(pivot->Transform().LocalEulerAngles().x), 0.5f * 50.0f + 5.0f, 0.01f);
    EXPECT_NEAR(Signed(pivot->Transform().LocalEulerAngles().y), 0.0f, 0.01f) << "yaw forced to 0";

    pivot->supportYRotation = true;
    // 10 px a frame sideways: a look axis of 1, a degree at every physics step.
    Swipe({10.0f, 0.0f}, 30);
    Lift();
    const float yaw = Signed(pivot->Transform().LocalEulerAngles().y);
    EXPECT_NEAR(yaw, 0.5f / Engine::Time::FixedDeltaTime(), 1.5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Signed(pivot->Transform().LocalEulerAngles().y), yaw, 0.01f) << "kept once the finger is up";
}

}  // namespace
}  // namespace App::Player
