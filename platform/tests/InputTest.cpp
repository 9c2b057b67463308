/*
 * Checks the path from injected keys, mouse and touches to what a game reads through Input.
 * InputSystem gathers the injected events and takes a sample at the end of a frame; Input answers
 * from that sample until the next one, so a test injects, steps and then asks. Named buttons and
 * axes come from a table of definitions, which each world holds as its own copy of a process-wide
 * start table.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCodeNames.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Records what the game would read in each callback of each frame.
class SpaceProbe : public Behaviour {
public:
    // One entry per call, so the position in the list tells which frame read what.
    std::vector<bool> updateDown;
    std::vector<bool> fixedHeld;
    void Update() override { updateDown.push_back(Input::GetKeyDown(KeyCode::Space)); }
    void FixedUpdate() override { fixedHeld.push_back(Input::GetKey(KeyCode::Space)); }
};

InputAxisDefinition Button(std::string name, KeyCode key, KeyCode altKey = KeyCode::None) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.positiveKey = key;
    d.altPositiveKey = altKey;
    // Rates of 1000 per second cover the range from 0 to 1 within one frame of 1/60 s.
    d.gravity = 1000.0f;
    d.sensitivity = 1000.0f;
    return d;
}

InputAxisDefinition MouseAxisEntry(std::string name, MouseAxis axis, float sensitivity) {
    InputAxisDefinition d;
    d.name = std::move(name);
    d.type = InputAxisType::MouseMovement;
    d.mouseAxis = axis;
    d.gravity = 0.0f;
    d.sensitivity = sensitivity;
    return d;
}

// The engine names no controls of its own; these tests bring theirs.
InputManagerTable TestTable() {
    InputManagerTable table;
    // Sensitivity and gravity keep their defaults here; the axis test counts on both being 3 per
    // second.
    InputAxisDefinition steer;
    steer.name = "Steer";
    steer.negativeKey = KeyCode::A;
    steer.positiveKey = KeyCode::D;
    steer.altNegativeKey = KeyCode::LeftArrow;
    steer.altPositiveKey = KeyCode::RightArrow;
    steer.snap = true;
    table.Add(steer);
    table.Add(Button("Shoot", KeyCode::Mouse0, KeyCode::LeftControl));
    table.Add(Button("Use", KeyCode::E));
    table.Add(Button("Use", KeyCode::Return));  // a second entry under a name adds keys to it
    table.Add(MouseAxisEntry("Look X", MouseAxis::X, 0.1f));
    table.Add(MouseAxisEntry("Look Y", MouseAxis::Y, 0.1f));
    // Two names on one wheel: the same scroll of 2 reads as 0.2 here and as 2 under Zoom.
    table.Add(MouseAxisEntry("Scroll", MouseAxis::ScrollWheel, 0.1f));
    table.Add(MouseAxisEntry("Zoom", MouseAxis::ScrollWheel, 1.0f));
    return table;
}

class InputTest : public EngineTest {
protected:
    // Sets the table of this world alone and leaves the start table empty, as the start table test
    // expects to find it.
    InputTest() { input.SetTable(TestTable()); }

    InputSystem& input = world.Module<InputSystem>();
};

TEST_F(InputTest, InjectedKeyIsSeenFromTheEndOfTheFrameUntilTheEndOfTheNext) {
    auto* probe = GameObject::Create("probe")->AddComponent<SpaceProbe>();
    Step();  // the probe starts
    // Drops what the starting frame recorded, so the comparisons below begin with the frame of the
    // injection.
    probe->updateDown.clear();
    probe->fixedHeld.clear();

    input.SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "injection is not visible before the sample";
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(probe->updateDown, std::vector<bool>({false})) << "the frame of the injection reads the old sample";

    // The callbacks of this frame read the sample with the key going down; the sample taken at its
    // end then shows the key as held and no longer as newly pressed.
    Step();
    EXPECT_EQ(probe->updateDown, std::vector<bool>({false, true}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Fixed steps of the frame after the sample read the held key.
    ASSERT_FALSE(probe->fixedHeld.empty());
    // The last entry alone is checked, because the number of 0.02 s steps in a 1/60 s frame
    // varies.
    EXPECT_TRUE(probe->fixedHeld.back());

    input.SetKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// Both changes fall within one sample. The edges are kept apart from the final state, so the tap
// still counts as a press and a release although the button ends up released.
TEST_F(InputTest, TapShorterThanAFrameReadsAsDownAndUpButNeverHeld) {
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButtonDown("Shoot")) << "Shoot is bound to the left mouse button";
    EXPECT_FALSE(Input::GetButton("Shoot"));
}

TEST(InputStartTableTest, NewWorldsStartWithTheStartTableAndKeepTheirOwn) {
    EXPECT_TRUE(InputSystem::StartTable().Entries().empty()) << "the engine brings no table of its own";
    // Made before the start table changes, to show later that the change does not reach existing
    // worlds.
    World first;
    EXPECT_TRUE(first.Module<InputSystem>().Table().Entries().empty());

    InputSystem::SetStartTable(TestTable());
    {
        World second;
        EXPECT_TRUE(second.Module<InputSystem>().Table().Has("Steer"));
        second.Module<InputSystem>().SetTable({});
        EXPECT_TRUE(InputSystem::StartTable().Has("Steer")) << "a world's own table is a copy";
    }
    EXPECT_TRUE(first.Module<InputSystem>().Table().Entries().empty()) << "a world made before keeps its table";
    // The start table outlives this test, so it is emptied again for the worlds that later tests
    // create.
    InputSystem::SetStartTable({});
}

TEST_F(InputTest, ButtonAnswersToEachOfItsKeysAndNoOther) {
    const struct {
        const char* name;
        KeyCode key;
        const char* other;
    } cases[] = {{"Shoot", KeyCode::Mouse0, "Use"},
                 {"Shoot", KeyCode::LeftControl, "Use"},
                 {"Use", KeyCode::E, "Shoot"},
                 {"Use", KeyCode::Return, "Shoot"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.SetKey(c.key, true);
        Step();
        EXPECT_TRUE(Input::GetButton(c.name));
        EXPECT_TRUE(Input::GetButtonDown(c.name));
        EXPECT_FALSE(Input::GetButton(c.other));
        // Each case releases its key again, so the next pair of names starts with nothing held.
        input.SetKey(c.key, false);
        Step();
        EXPECT_FALSE(Input::GetButton(c.name));
        EXPECT_TRUE(Input::GetButtonUp(c.name));
    }
}

TEST(KeyCodeNamesTest, EveryKeyHasItsEnumeratorsNameAndNoOther) {
    // A name given to two keys would find the first of them only.
    for (int value = 0; value < static_cast<int>(KeyCode::Count); ++value) {
        const KeyCode key = static_cast<KeyCode>(value);
        EXPECT_EQ(KeyCodeNames::Find(KeyCodeNames::Name(key)), key) << KeyCodeNames::Name(key);
    }
    // The round trip above would accept other names as long as they differ, so some spellings are
    // fixed here.
    const struct {
        KeyCode key;
        std::string_view name;
    } spelled[] = {{KeyCode::None, "None"},       {KeyCode::A, "A"},           {KeyCode::Z, "Z"},
                   {KeyCode::Alpha0, "Alpha0"},   {KeyCode::Alpha9, "Alpha9"}, {KeyCode::UpArrow, "UpArrow"},
                   {KeyCode::RightArrow, "RightArrow"}, {KeyCode::LeftShift, "LeftShift"},
                   {KeyCode::LeftControl, "LeftControl"}, {KeyCode::Tab, "Tab"}, {KeyCode::F1, "F1"},
                   {KeyCode::F12, "F12"},         {KeyCode::Back, "Back"},     {KeyCode::Mouse0, "Mouse0"},
                   {KeyCode::Mouse2, "Mouse2"}};
    for (const auto& c : spelled) EXPECT_EQ(KeyCodeNames::Name(c.key), c.name);

    // Lookup is case-sensitive, and Count is a bound, not a key. Alpha10 and Mouse3 lie just past
    // the last of their rows. Find answers an unknown name with nullopt, while Name throws for a
    // value that is no key.
    for (std::string_view unknown : {"", "space", "Count", "Alpha10", "Mouse3"})
        EXPECT_EQ(KeyCodeNames::Find(unknown), std::nullopt) << unknown;
    EXPECT_THROW(KeyCodeNames::Name(KeyCode::Count), std::invalid_argument);
}

TEST_F(InputTest, EscapeAndTheBackKeyAreOneKey) {
    // Whichever of the two is injected, both must show the press and the release, so they share
    // one state.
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
    // A misspelt name throws instead of reading as a button that is not pressed. Index 3 is the
    // first past the three mouse buttons, and None stands for no key in a definition, so it cannot
    // be pressed.
    EXPECT_THROW(Input::GetButton("Shot"), std::invalid_argument);
    EXPECT_THROW(Input::GetAxis("Throttle"), std::invalid_argument);
    EXPECT_THROW(Input::GetMouseButton(3), std::out_of_range);
    EXPECT_THROW(input.SetKey(KeyCode::None, true), std::invalid_argument);
}

TEST_F(InputTest, KeyAxisMovesAtSensitivityAndGravityOverUnscaledTime) {
    // If the axis ran on scaled time, the first frame would move it by 0.000005 instead of 0.05.
    Time::SetTimeScale(0.0001f);  // paused game: the input layer still answers
    input.SetKey(KeyCode::D, true);
    Step();
    EXPECT_NEAR(Input::GetAxis("Steer"), 3.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
    // Together with the first frame this is 21 x 0.05 = 1.05, so the value has to be clamped at 1.
    Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 1.0f) << "held keys settle at 1";

    input.SetKey(KeyCode::D, false);
    // Ten frames at 3 per second take off 0.5, leaving half of the full value.
    Step(10);
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.5f, 1e-4f) << "gravity 3 per second";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 0.0f);

    // Snap: the opposite direction starts from zero, not from the remaining positive value.
    input.SetKey(KeyCode::LeftArrow, true);
    Step();
    // Without the snap the axis would go from 0.5 to 0.45; starting from zero it reaches -0.05.
    EXPECT_NEAR(Input::GetAxis("Steer"), -3.0f / 60.0f, 1e-5f);
}

TEST_F(InputTest, MouseAxesAreTheFramesDeltaTimesSensitivity) {
    input.SetMousePosition({100.0f, 100.0f});
    Step();
    EXPECT_EQ(Input::GetAxis("Look X"), 0.0f) << "the first position reported is no movement";
    // The movement is (30, -20), and a sensitivity of 0.1 turns it into 3 and -2.
    input.SetMousePosition({130.0f, 80.0f});
    input.AddScroll({0.0f, 2.0f});
    Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(130.0f, 80.0f));
    EXPECT_NEAR(Input::GetAxis("Look X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Look Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Scroll"), 0.2f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Zoom"), 2.0f, 1e-5f);
    Step();
    EXPECT_EQ(Input::GetAxis("Look X"), 0.0f) << "a frame without movement reads zero";
    EXPECT_EQ(Input::GetAxis("Scroll"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    input.BeginTouch(7, {10.0f, 10.0f});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // GetTouch takes a position in the current list, not a finger id: finger 7 is the single
    // touch, so it is found at 0.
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
    // An ended touch stays in the list for one sample, so that its end can be read, and is gone
    // from the next.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Finger 1 begins and ends before any sample, so its end is held back: the first sample shows
// Began, the second Ended. Finger 2 is cancelled between the two and ends in the same sample with
// a phase of its own.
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

// There is no step in here: misuse is refused at the call itself, not when the sample is taken.
// Finger 1 counts as ended as soon as EndTouch returns, even though no sample has shown it.
TEST_F(InputTest, FingerMisuseIsRefused) {
    input.BeginTouch(1, {0.0f, 0.0f});
    EXPECT_THROW(input.BeginTouch(1, {1.0f, 1.0f}), std::logic_error);
    EXPECT_THROW(input.MoveTouch(2, {1.0f, 1.0f}), std::logic_error);
    input.EndTouch(1);
    EXPECT_THROW(input.MoveTouch(1, {1.0f, 1.0f}), std::logic_error) << "an ended finger cannot move";
}

}  // namespace
}  // namespace Engine
