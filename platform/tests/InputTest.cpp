#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Records what the game would read in each callback of each frame.
class SpaceProbe : public Behaviour {
public:
    std::vector<bool> updateDown;
    std::vector<bool> fixedHeld;
    void Update() override { updateDown.push_back(Input::GetKeyDown(KeyCode::Space)); }
    void FixedUpdate() override { fixedHeld.push_back(Input::GetKey(KeyCode::Space)); }
};

class InputTest : public EngineTest {
protected:
    InputSystem& input = world.Module<InputSystem>();
};

TEST_F(InputTest, InjectedKeyIsSeenFromTheEndOfTheFrameUntilTheEndOfTheNext) {
    auto* probe = GameObject::Create("probe")->AddComponent<SpaceProbe>();
    Step();  // the probe starts
    probe->updateDown.clear();
    probe->fixedHeld.clear();

    input.SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "injection is not visible before the sample";
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(probe->updateDown, std::vector<bool>({false})) << "the frame of the injection reads the old sample";

    Step();
    EXPECT_EQ(probe->updateDown, std::vector<bool>({false, true}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Fixed steps of the frame after the sample read the held key.
    ASSERT_FALSE(probe->fixedHeld.empty());
    EXPECT_TRUE(probe->fixedHeld.back());

    input.SetKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TapShorterThanAFrameReadsAsDownAndUpButNeverHeld) {
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "Fire1 is bound to the left mouse button";
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(InputTest, EveryNameTheGameReadsIsInTheDefaultTable) {
    const char* names[] = {"Fire1",        "Fire2",       "FlyDown",  "FlyUp",        "Kick",
                           "RunFast",      "Vehicle",     "LiftContainer", "DumpStart", "DumpEnd",
                           "PitchforkUp",  "PitchforkDown", "Map",    "Pause",        "GarageDoors",
                           "StartShoping", "Jump",        "Fly",      "Grenade",      "MagicAttack",
                           "Rope",         "SwitchCamera", "SwitchWeapon", "SwitchGrenade", "MagicShield",
                           "Horizontal",   "Vertical",    "Mouse X",  "Mouse Y",      "Camera Zoom",
                           "Mouse ScrollWheel"};
    for (const char* name : names) EXPECT_TRUE(input.Table().Has(name)) << name;
    EXPECT_FALSE(input.Table().Has("StartShopping")) << "the manager's name has one p";
}

TEST_F(InputTest, EveryDefaultButtonAnswersToItsKey) {
    const InputManagerTable table = InputManagerTable::Default();
    for (const auto& entry : table.Entries()) {
        if (entry.type != InputAxisType::KeyOrMouseButton || entry.negativeKey != KeyCode::None) continue;
        input.SetKey(entry.positiveKey, true);
        Step();
        EXPECT_TRUE(Input::GetButton(entry.name)) << entry.name;
        EXPECT_TRUE(Input::GetButtonDown(entry.name)) << entry.name;
        input.SetKey(entry.positiveKey, false);
        Step();
        EXPECT_FALSE(Input::GetButton(entry.name)) << entry.name;
    }
}

TEST_F(InputTest, EscapeAndTheBackKeyAreOneKey) {
    for (KeyCode pressed : {KeyCode::Escape, KeyCode::Back}) {
        input.SetKey(pressed, true);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
        input.SetKey(pressed, false);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(Input::GetKey(KeyCode::Back));
    }
}

TEST_F(InputTest, UnknownNamesAndMouseButtonsAreErrors) {
    EXPECT_THROW(Input::GetButton("StartShopping"), std::invalid_argument);
    EXPECT_THROW(Input::GetAxis("Throttle"), std::invalid_argument);
    EXPECT_THROW(Input::GetMouseButton(3), std::out_of_range);
    EXPECT_THROW(input.SetKey(KeyCode::None, true), std::invalid_argument);
}

TEST_F(InputTest, KeyAxisMovesAtSensitivityAndGravityOverUnscaledTime) {
    Time::SetTimeScale(0.0001f);  // paused game: the input layer still answers
    input.SetKey(KeyCode::D, true);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "held keys settle at 1";

    input.SetKey(KeyCode::D, false);
    Step(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f) << "gravity 3 per second";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // Snap: the opposite direction starts from zero, not from the remaining positive value.
    input.SetKey(KeyCode::LeftArrow, true);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5f);
}

TEST_F(InputTest, MouseAxesAreTheFramesDeltaTimesSensitivity) {
    input.SetMousePosition({100.0f, 100.0f});
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the first position reported is no movement";
    input.SetMousePosition({130.0f, 80.0f});
    input.AddScroll({0.0f, 2.0f});
    Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130.0f, 80.0f));
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Camera Zoom"), 2.0f, 1e-5f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a frame without movement reads zero";
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    input.BeginTouch(7, {10.0f, 10.0f});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    input.MoveTouch(7, {15.0f, 12.0f});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 2.0f));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    input.EndTouch(7);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, QuickTapAndCancelAreNotLost) {
    input.BeginTouch(1, {5.0f, 5.0f});
    input.EndTouch(1);
    input.BeginTouch(2, {50.0f, 50.0f});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    input.CancelTouch(2);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingerMisuseIsRefused) {
    input.BeginTouch(1, {0.0f, 0.0f});
    EXPECT_THROW(input.BeginTouch(1, {1.0f, 1.0f}), std::logic_error);
    EXPECT_THROW(input.MoveTouch(2, {1.0f, 1.0f}), std::logic_error);
    input.EndTouch(1);
    EXPECT_THROW(input.MoveTouch(1, {1.0f, 1.0f}), std::logic_error) << "an ended finger cannot move";
}

}  // namespace
}  // namespace Engine
