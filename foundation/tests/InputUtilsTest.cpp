/*
 * Checks how InputUtils answers the game's controls from the keyboard and mouse or from on-screen
 * controls, depending on the control mode. One table of rows ties each button to its input-manager
 * name and its on-screen name, and the fixture uses it to find keys, lay out touch controls and
 * work out which buttons should answer. A test feeds raw input to the world's input system, calls
 * Step to advance a frame, and then reads the buttons and axes. The mode is static and outlives a
 * test, so tests that depend on it set it first and the fixture restores touch at the end. The two
 * tests of the starting mode run in a separate process.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/input/EasyButton.h"
#include "foundation/input/InputManagerAsset.h"
#include "foundation/input/InputUtils.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputManagerTable.h"
#include "platform/input/InputSystem.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "platform/ui/touch/TouchPad.h"

namespace App {
namespace {

// Links one control to its two sources. An empty name means that the control has no source of that
// kind. The button is held by reference, so its address can serve as its identity.
struct Row {
    const char* field;
    const InputButton& button;
    std::string_view inputName;
    std::string_view touchName;
};

// The controls as the scenes and the input manager's table name them.
const std::vector<Row>& Rows() {
    // Several rows may share an input-manager name, as the five Fire1 rows do, but the non-empty
    // on-screen names are all different. The order matters as well: it decides the grid cell of
    // each touch control.
    static const std::vector<Row> rows = {
        {"Attack", InputUtils::Attack, "Fire1", "AttackButton"},
        {"TankMinigun", InputUtils::TankMinigun, "Fire1", "TankMinigun"},
        {"TankRockets", InputUtils::TankRockets, "Fire2", "TankRockets"},
        {"HeliMinigun", InputUtils::HeliMinigun, "Fire1", "MiniGunButton"},
        {"HeliRockets", InputUtils::HeliRockets, "Fire2", "RocketsButton"},
        {"MechPrimaryAttack", InputUtils::MechPrimaryAttack, "Fire1", "MechPrimaryAttack"},
        {"MechSecondaryAttack", InputUtils::MechSecondaryAttack, "Fire2", "MechSecondaryAttack"},
        {"Eyes", InputUtils::Eyes, "Fire2", "oci"},
        {"WaterShoot", InputUtils::WaterShoot, "Fire1", "WaterShootButton"},
        {"FlyDown", InputUtils::FlyDown, "FlyDown", "FlyDownButton"},
        {"FlyUp", InputUtils::FlyUp, "FlyUp", "FlyUpButton"},
        {"Kick", InputUtils::Kick, "Kick", "kick"},
        {"RunFast", InputUtils::RunFast, "RunFast", "RunFastButton"},
        {"Vehicle", InputUtils::Vehicle, "Vehicle", "VehicleButton"},
        {"LiftContainer", InputUtils::LiftContainer, "LiftContainer", "LiftContainerButton"},
        {"DumpStart", InputUtils::DumpStart, "DumpStart", "DumpStartButton"},
        {"DumpEnd", InputUtils::DumpEnd, "DumpEnd", "DumpEndButton"},
        {"PitchforkUp", InputUtils::PitchforkUp, "PitchforkUp", "PitchforkUp"},
        {"PitchforkDown", InputUtils::PitchforkDown, "PitchforkDown", "PitchforkDown"},
        {"Map", InputUtils::Map, "Map", ""},
        {"Pause", InputUtils::Pause, "Pause", ""},
        {"GarageDoors", InputUtils::GarageDoors, "GarageDoors", "GarageDoorsButton"},
        {"StartShopping", InputUtils::StartShopping, "StartShoping", "StartShoppingButton"},
        {"Jump", InputUtils::Jump, "Jump", "JumpButton"},
        {"VehicleJump", InputUtils::VehicleJump, "Jump", "VehicleJumpButton"},
        {"Fly", InputUtils::Fly, "Fly", "FlyButton"},
        {"Grenade", InputUtils::Grenade, "Grenade", "GrenadeButton"},
        {"Magic", InputUtils::Magic, "MagicAttack", "btnMagicAttack"},
        {"Rope", InputUtils::Rope, "Rope", "RopeButton"},
        {"SwitchCamera", InputUtils::SwitchCamera, "SwitchCamera", ""},
        {"SwitchWeapon", InputUtils::SwitchWeapon, "SwitchWeapon", ""},
        {"SwitchGrenade", InputUtils::SwitchGrenade, "SwitchGrenade", "SwitchGrenadeButton"},
        {"MagicShield", InputUtils::MagicShield, "MagicShield", "btnMagicShield"},
        {"MechFly", InputUtils::MechFly, "Fly", "MechTechnologyButton"},
        {"MechFlyUp", InputUtils::MechFlyUp, "FlyUp", "MechFlyUpButton"},
        {"MechFlyDown", InputUtils::MechFlyDown, "FlyDown", "MechFlyDownButton"},
        {"Interact", InputUtils::Interact, "", "InteractButton"},
        {"ScopeAim", InputUtils::ScopeAim, "", "AimButton"},
        {"AirplaneReset", InputUtils::AirplaneReset, "AirplaneReset", "AirplaneResetButton"},
        {"DogAttack", InputUtils::DogAttack, "", "DogAttackButton"},
        {"AbilityPrimary", InputUtils::AbilityPrimary, "AbilityPrimary", "AbilityPrimaryButton"},
    };
    return rows;
}

// Holds the input system of the test's world and the helpers that translate rows into touches and
// keys.
class InputUtilsTest : public Engine::EngineTest {
protected:
    static constexpr float Cell = 100.0f;
    static constexpr int Columns = 10;

    // The fixed screen of 1280 by 720 pixels leaves room for the grid of touch controls and for
    // the joysticks and pads that some tests add.
    InputUtilsTest() { input.SetScreen(1280, 720, 160.0f); }
    // The mode would otherwise leak into the next test that runs in this process.
    ~InputUtilsTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // With both anchors and the pivot at the lower left corner, the anchored position is that
    // corner in pixels and the size delta is the full size. Tests can thus give touch positions in
    // the same numbers: a control at (0, 500) of 200 by 200 has its centre at (100, 600). The
    // requested component is added last, once the rectangle is laid out.
    template <class T>
    T* MakeControl(const std::string& name, float x, float y, float w, float h) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        return go->AddComponent<T>();
    }

    // Every on-screen button of the game, one per grid cell; answers the centre of each by name.
    void MakeAllTouchButtons() {
        int index = 0;
        for (const Row& row : Rows()) {
            if (row.touchName.empty()) continue;
            // Cells fill from left to right and then upwards. Index 23 falls in column 3, row 2,
            // so its corner is (300, 200) and the stored point is (350, 250).
            const float x = static_cast<float>(index % Columns) * Cell;
            const float y = static_cast<float>(index / Columns) * Cell;
            // A button is 90 pixels wide in a cell of 100, which keeps neighbours 10 pixels apart.
            // The stored point is the middle of the cell, 5 pixels from the middle of the button
            // and well inside it.
            MakeControl<Engine::TouchButton>(std::string(row.touchName), x, y, Cell - 10.0f, Cell - 10.0f);
            centres.push_back({x + Cell / 2.0f, y + Cell / 2.0f});
            ++index;
        }
    }

    // Repeats the count made when the controls were created, so both loops must skip the same
    // rows. The controls must exist already; with an empty list of centres, at() throws.
    glm::vec2 CentreOf(std::string_view touchName) const {
        int index = 0;
        for (const Row& row : Rows()) {
            if (row.touchName.empty()) continue;
            if (row.touchName == touchName) return centres.at(static_cast<std::size_t>(index));
            ++index;
        }
        ADD_FAILURE() << "no control " << touchName;
        return {};
    }

    // Loaded on first use and then shared by all tests in the process, which only read it.
    static const Engine::InputManagerTable& Table() {
        static const Engine::InputManagerTable table = InputManagerAsset::Load();
        return table;
    }

    // The key of an input-manager button, from the game's table.
    static Engine::KeyCode KeyOf(std::string_view inputName) {
        for (const auto& entry : Table().Entries()) {
            // Mouse-movement entries are passed over because no key drives them. Only the main
            // positive key is returned, not the alternative.
            if (entry.name == inputName && entry.type == Engine::InputAxisType::KeyOrMouseButton) {
                return entry.positiveKey;
            }
        }
        ADD_FAILURE() << "no input-manager button " << inputName;
        return Engine::KeyCode::None;
    }

    // The input-manager buttons of the game that a key drives.
    static std::set<std::string_view> NamesDrivenBy(Engine::KeyCode key) {
        // A set, because rows that share a name would add it more than once. Negative keys do not
        // count: they move an axis the other way and are no button press.
        std::set<std::string_view> names;
        for (const Row& row : Rows()) {
            if (row.inputName.empty()) continue;
            for (const auto& entry : Table().Entries()) {
                if (entry.name == row.inputName && (entry.positiveKey == key || entry.altPositiveKey == key)) {
                    names.insert(row.inputName);
                }
            }
        }
        return names;
    }

    // Covers the main positive key of every row that has an input-manager name. A key shared by
    // several rows is simply set to the same state again.
    void HoldEveryKey(bool held) {
        for (const Row& row : Rows()) {
            if (!row.inputName.empty()) input.SetKey(KeyOf(row.inputName), held);
        }
    }

    void TouchEveryControl() {
        // Finger ids run from 0 in the order of the centres, and a caller that wants to lift the
        // fingers must end the same ids.
        int finger = 0;
        for (glm::vec2 centre : centres) input.BeginTouch(finger++, centre);
    }

    // Checks both the held state and the down edge of every row, so the caller must step exactly
    // once after the input for a false down edge to mean anything.
    static void ExpectNothingPressed(const char* context) {
        for (const Row& row : Rows()) {
            EXPECT_FALSE(row.button.IsPressed()) << row.field << ", " << context;
            EXPECT_FALSE(row.button.IsDown()) << row.field << ", " << context;
        }
    }

    // Bound after the base fixture has built its world, which then lives as long as this
    // reference.
    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    std::vector<glm::vec2> centres;
};

// The mode is read once per run, so the first use is seen in a fresh process.
TEST_F(InputUtilsTest, ModeIsTheGameSettingsOnFirstUseAndStaysForTheRun) {
    // In this style the child process starts the test binary again instead of continuing from a
    // fork, so static state such as the control mode has not been touched yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees only the exit code, so the child gathers its checks in flags and turns them
    // into 0 or 1. The second half changes the file and resets both the resource cache and the
    // settings: the settings must then say simple while the input mode stays keyboard. The process
    // id in the folder name keeps parallel runs apart.
    EXPECT_EXIT(
        {
            const std::filesystem::path root =
                std::filesystem::temp_directory_path() / ("input-mode-" + std::to_string(::getpid()));
            std::filesystem::create_directories(root / "Settings");
            const auto writeMode = [&](const char* mode) {
                // The temporary stream is closed at the end of the statement, so the file is
                // complete before anything reads it.
                std::ofstream(root / "Settings" / "GameSettings.json") << "{\"ControlMode\": \"" << mode << "\"}";
            };
            writeMode("keyboard");
            Engine::Resources::SetRoot(root);
            const bool firstUse = InputUtils::ControlMode() == ControlMode::keyboard && InputUtils::HasCursorControl();

            writeMode("simple");
            Engine::Resources::ClearCache();
            SettingsManager::Reset();
            const bool reloaded = SettingsManager::GameSettings().ControlMode == ControlMode::simple;
            const bool kept = InputUtils::ControlMode() == ControlMode::keyboard;
            std::filesystem::remove_all(root);
            std::exit(firstUse && reloaded && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InputUtilsTest, WithoutGameSettingsTheTouchControlsAnswer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The resource root is an empty folder, so no settings file can be found, and the mode must
    // fall back to touch without cursor control.
    EXPECT_EXIT(
        {
            const std::filesystem::path root =
                std::filesystem::temp_directory_path() / ("input-no-settings-" + std::to_string(::getpid()));
            std::filesystem::create_directories(root);
            Engine::Resources::SetRoot(root);
            const bool touch = InputUtils::ControlMode() == ControlMode::touch && !InputUtils::HasCursorControl();
            std::filesystem::remove_all(root);
            std::exit(touch ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(InputUtilsTest, EveryKeyboardNameIsInTheGamesInputTable) {
    // Guards the table itself: a row lost or added has to be acknowledged here, since the other
    // tests cover only what the table lists.
    ASSERT_EQ(Rows().size(), 41u);
    for (const Row& row : Rows()) {
        if (!row.inputName.empty()) {
            EXPECT_TRUE(Table().Has(row.inputName)) << row.field << ": the game's input table lacks " << row.inputName;
        }
    }
    // These axes belong to no button and so have no row; the look and movement functions read them
    // by name.
    for (std::string_view axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        EXPECT_TRUE(Table().Has(axis)) << "the look and move axes read " << axis;
}

// Holds the key of one row at a time and checks every row against it. Buttons that share an
// input-manager name, or whose names share a key, must answer together, and the rest must stay
// silent.
TEST_F(InputUtilsTest, KeyboardButtonsAnswerTheirInputManagerButtonAndShareIt) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    for (const Row& pressed : Rows()) {
        if (pressed.inputName.empty()) continue;
        SCOPED_TRACE(pressed.field);
        const Engine::KeyCode key = KeyOf(pressed.inputName);
        const std::set<std::string_view> driven = NamesDrivenBy(key);
        // Input set here becomes visible to the buttons with the next step, not at once.
        input.SetKey(key, true);
        Step();
        for (const Row& row : Rows()) {
            // Rows without a keyboard name are expected to be silent, as an empty name is never
            // put into the set.
            const bool expected = driven.count(row.inputName) > 0;
            EXPECT_EQ(row.button.IsPressed(), expected) << row.field;
            EXPECT_EQ(row.button.IsDown(), expected) << row.field;
        }
        EXPECT_TRUE(InputUtils::GetButton(pressed.inputName));
        EXPECT_TRUE(InputUtils::GetButtonDown(pressed.inputName));
        Step();
        EXPECT_TRUE(pressed.button.IsPressed()) << "still held";
        EXPECT_FALSE(pressed.button.IsDown()) << "down lasts one frame";
        // Released before the next row, so that its key is the only one held and produces a fresh
        // down edge.
        input.SetKey(key, false);
        Step();
        EXPECT_FALSE(pressed.button.IsPressed());
    }
}

TEST_F(InputUtilsTest, JumpKeyPressesBothJumpButtonsAndFire1FiveButtons) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    input.SetKey(Engine::KeyCode::Space, true);
    Step();
    EXPECT_TRUE(InputUtils::Jump.IsDown());
    EXPECT_TRUE(InputUtils::VehicleJump.IsDown());
    // Space is released in the same frame in which the mouse button goes down; if it were still
    // held, the two jump buttons would add to the count.
    input.SetKey(Engine::KeyCode::Space, false);
    input.SetMouseButton(0, true);
    Step();
    // Counts over the whole table, so a sixth button bound to Fire1, or a jump button still
    // pressed, would fail as well as a missing one.
    int fire1 = 0;
    for (const Row& row : Rows()) fire1 += row.button.IsPressed() ? 1 : 0;
    EXPECT_EQ(fire1, 5) << "Attack, TankMinigun, HeliMinigun, MechPrimaryAttack, WaterShoot";
}

// Unlike a key, an on-screen control presses exactly one button. Jump and VehicleJump share an
// input-manager name but have separate controls, so touching one must leave the other alone.
TEST_F(InputUtilsTest, TouchButtonsAnswerTheirOnScreenControlOnly) {
    for (ControlMode mode : {ControlMode::touch, ControlMode::simple}) {
        SCOPED_TRACE(static_cast<int>(mode));
        InputUtils::SetControlMode(mode);
        // The controls stay in the world for the second mode; creating them again would place
        // duplicates over the first set and shift the stored centres.
        if (centres.empty()) MakeAllTouchButtons();
        for (const Row& pressed : Rows()) {
            if (pressed.touchName.empty()) continue;
            SCOPED_TRACE(pressed.field);
            input.BeginTouch(1, CentreOf(pressed.touchName));
            Step();
            for (const Row& row : Rows()) {
                // Compares addresses, because two rows may be alike in their input-manager name
                // while only the touched button itself may answer.
                EXPECT_EQ(row.button.IsPressed(), &row.button == &pressed.button) << row.field;
                EXPECT_EQ(row.button.IsDown(), &row.button == &pressed.button) << row.field;
            }
            input.EndTouch(1);
            Step();
            EXPECT_FALSE(pressed.button.IsPressed());
        }
    }
}

TEST_F(InputUtilsTest, EachModeIgnoresTheOtherSource) {
    MakeAllTouchButtons();

    InputUtils::SetControlMode(ControlMode::keyboard);
    TouchEveryControl();
    Step();
    ExpectNothingPressed("keyboard mode, every control touched");

    InputUtils::SetControlMode(ControlMode::touch);
    // Lifts the same finger ids that TouchEveryControl handed out, so that only keys are active in
    // the second half.
    for (int finger = 0; finger < static_cast<int>(centres.size()); ++finger) input.EndTouch(finger);
    HoldEveryKey(true);
    input.SetKey(Engine::KeyCode::D, true);
    input.AddScroll({0.0f, 2.0f});
    Step();
    ExpectNothingPressed("touch mode, every key held");
    EXPECT_FALSE(InputUtils::GetButton("Jump"));
    EXPECT_FALSE(InputUtils::GetButtonDown("Jump"));
    // Both axes have a source at this moment, the held D key and the scrolled wheel, so zero means
    // that the touch mode does not read them.
    EXPECT_EQ(InputUtils::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(InputUtils::GetAxis("Camera Zoom"), 0.0f);
    EXPECT_EQ(InputUtils::GetHorizontalJoystick(), 0.0f) << "keys do not move the touch joystick";
}

TEST_F(InputUtilsTest, PausedKeyboardReadsNoButtonButEveryAxis) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    // Well under the limit of 0.01 below which the game counts as paused.
    Engine::Time::SetTimeScale(0.0001f);
    input.SetKey(Engine::KeyCode::D, true);
    input.SetKey(Engine::KeyCode::W, true);
    // The starting point for the mouse axes, which report the movement from one frame to the next.
    input.SetMousePosition({100.0f, 100.0f});
    Step();
    // Every button goes down in the frame that is read.
    HoldEveryKey(true);
    input.SetKey(Engine::KeyCode::DownArrow, false);  // the fork's key would cancel the vertical axis
    input.SetMousePosition({130.0f, 80.0f});
    input.AddScroll({0.0f, 2.0f});
    Step();

    EXPECT_TRUE(InputUtils::GetIsGamePaused());
    ExpectNothingPressed("paused");
    EXPECT_FALSE(InputUtils::GetButton("Jump"));
    EXPECT_FALSE(InputUtils::GetButtonDown("Fire1"));
    // Only the sign is checked, because the exact value depends on how long the key has been held
    // and on the frame time.
    EXPECT_GT(InputUtils::GetHorizontalJoystick(), 0.0f);
    EXPECT_GT(InputUtils::GetVerticalJoystick(), 0.0f);
    // The mouse moved from (100, 100) to (130, 80): 30 * 0.1 = 3 across and -20 * 0.1 = -2 down.
    // The zoom entry has sensitivity 1, so the scroll of 2 comes through unchanged.
    EXPECT_NEAR(InputUtils::GetHorizontalLookAxis(), 3.0f, 1e-5f) << "30 px at the table's 0.1";
    EXPECT_NEAR(InputUtils::GetVerticalLookAxis(), -2.0f, 1e-5f);
    EXPECT_NEAR(InputUtils::GetAxis("Camera Zoom"), 2.0f, 1e-5f);

    // No step follows, so the pause is judged when a button is read and not stored with the frame.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(InputUtils::Jump.IsPressed()) << "the held key answers again once resumed";
}

TEST_F(InputUtilsTest, PauseThresholdIsATimeScaleBelowOneHundredth) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    // Held through the whole loop with no further step; what changes the answers is the time scale
    // alone.
    input.SetKey(Engine::KeyCode::Space, true);
    Step();
    struct Case {
        float timeScale;
        bool paused;
    };
    // The limit itself is not paused: 0.0099 is, 0.01 is not. The buttons must switch at the same
    // point as GetIsGamePaused.
    for (const Case c : {Case{0.0f, true}, Case{0.0001f, true}, Case{0.0099f, true}, Case{0.01f, false},
                         Case{0.5f, false}, Case{1.0f, false}}) {
        Engine::Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(InputUtils::GetIsGamePaused(), c.paused) << c.timeScale;
        EXPECT_EQ(InputUtils::Jump.IsPressed(), !c.paused) << c.timeScale;
        EXPECT_EQ(InputUtils::GetButton("Jump"), !c.paused) << c.timeScale;
    }
}

// A pause silences the keyboard buttons only. On-screen buttons and the joystick go on answering,
// so they can be used while the time scale is near zero.
TEST_F(InputUtilsTest, PausedTouchScreenStillAnswers) {
    InputUtils::SetControlMode(ControlMode::touch);
    MakeAllTouchButtons();
    // Placed at y = 500, clear of the button grid, whose four rows end below y = 400.
    MakeControl<Engine::TouchJoystick>("Joystick", 0.0f, 500.0f, 200.0f, 200.0f);  // centre (100, 600)
    Engine::Time::SetTimeScale(0.0001f);
    input.BeginTouch(1, CentreOf("JumpButton"));
    input.BeginTouch(2, {100.0f, 600.0f});
    Step();
    // The finger first lands on the centre and moves in a later frame. It ends 50 pixels to the
    // right, and with a half width of 100 that is 50 / 100 = 0.5.
    input.MoveTouch(2, {150.0f, 600.0f});
    Step();
    EXPECT_TRUE(InputUtils::GetIsGamePaused());
    EXPECT_TRUE(InputUtils::Jump.IsPressed());
    EXPECT_NEAR(InputUtils::GetHorizontalJoystick(), 0.5f, 1e-5f);
}

TEST_F(InputUtilsTest, LookAndMoveAxesComeFromTheModesSource) {
    // Keyboard: distinct values on the four input-manager axes, so that a swap shows.
    InputUtils::SetControlMode(ControlMode::keyboard);
    input.SetMousePosition({100.0f, 100.0f});
    input.SetKey(Engine::KeyCode::A, true);
    // A is held for ten frames in all, nine here and one below. At 60 frames per second and a
    // sensitivity of 3 the axis reaches 10 * 3 / 60 = 0.5, negative because A is the negative key.
    Step(9);
    input.SetMousePosition({110.0f, 140.0f});  // the mouse axes are the last frame's movement
    Step();
    // The pointer moved by (10, 40) in the last frame, and times 0.1 that gives 1 and 4.
    EXPECT_NEAR(InputUtils::GetHorizontalLookAxis(), 1.0f, 1e-5f);
    EXPECT_NEAR(InputUtils::GetVerticalLookAxis(), 4.0f, 1e-5f);
    EXPECT_NEAR(InputUtils::GetHorizontalJoystick(), -0.5f, 1e-4f);
    EXPECT_EQ(InputUtils::GetVerticalJoystick(), 0.0f);
    input.SetKey(Engine::KeyCode::A, false);

    // Touch: the camera pad looks, the joystick moves.
    InputUtils::SetControlMode(ControlMode::touch);
    MakeControl<Engine::TouchJoystick>("Joystick", 0.0f, 0.0f, 200.0f, 200.0f);  // centre (100, 100)
    MakeControl<Engine::TouchPad>("CameraPad", 600.0f, 0.0f, 600.0f, 600.0f);
    // Two fingers at once: the first on the joystick, the second on the pad, far enough apart that
    // neither control sees the other's touch.
    input.BeginTouch(1, {100.0f, 100.0f});
    input.BeginTouch(2, {800.0f, 300.0f});
    Step();
    input.MoveTouch(1, {100.0f, 25.0f});
    input.MoveTouch(2, {820.0f, 290.0f});
    Step();
    // The pad turns the movement of (20, -10) pixels into (2, -1), a tenth per pixel like the
    // mouse.
    EXPECT_NEAR(InputUtils::GetHorizontalLookAxis(), 2.0f, 1e-5f);
    EXPECT_NEAR(InputUtils::GetVerticalLookAxis(), -1.0f, 1e-5f);
    EXPECT_NEAR(InputUtils::GetHorizontalJoystick(), 0.0f, 1e-5f);
    // The finger moved from y = 100 to 25, so the result is -75 / 100 = -0.75.
    EXPECT_NEAR(InputUtils::GetVerticalJoystick(), -0.75f, 1e-5f);
}

// The vehicle type selects a pair of weapon buttons, and the caller's on-screen name then selects
// one of the two. A type without a pair, or a name outside the pair, gives false.
TEST_F(InputUtilsTest, VehicleWeaponIsPickedByTypeThenByOnScreenName) {
    MakeAllTouchButtons();
    struct Case {
        ControlMode mode;
        VehicleType vehicle;
        const char* callerName;
        const char* touched;  // on-screen control held, or nullptr
        int mouseButton;      // held mouse button (0 Fire1, 1 Fire2), or -1
        bool expected;
    };
    // The Tank row with "MiniGunButton" is false even while that control is touched, since the
    // name belongs to the helicopter's pair. Names are matched with their case, so "minigunbutton"
    // finds nothing. On the keyboard "MechSecondaryAttack" stands for Fire2: mouse button 1 fires
    // it and mouse button 0 does not.
    const Case cases[] = {
        {ControlMode::touch, VehicleType::Helicopter, "MiniGunButton", "MiniGunButton", -1, true},
        {ControlMode::touch, VehicleType::Tank, "MiniGunButton", "MiniGunButton", -1, false},
        {ControlMode::touch, VehicleType::Tank, "TankRockets", "TankRockets", -1, true},
        {ControlMode::touch, VehicleType::Tank, "TankRockets", "TankMinigun", -1, false},
        {ControlMode::touch, VehicleType::Mech, "MechSecondaryAttack", "MechSecondaryAttack", -1, true},
        {ControlMode::touch, VehicleType::Car, "MiniGunButton", "MiniGunButton", -1, false},
        {ControlMode::touch, VehicleType::Airplane, "TankMinigun", "TankMinigun", -1, false},
        {ControlMode::touch, VehicleType::Helicopter, "minigunbutton", "MiniGunButton", -1, false},
        // The keyboard answers for the pair member's input-manager button; the name only picks the member.
        {ControlMode::keyboard, VehicleType::Mech, "MechSecondaryAttack", nullptr, 1, true},
        {ControlMode::keyboard, VehicleType::Mech, "MechSecondaryAttack", nullptr, 0, false},
        {ControlMode::keyboard, VehicleType::Tank, "TankMinigun", nullptr, 0, true},
        {ControlMode::keyboard, VehicleType::Helicopter, "RocketsButton", nullptr, 1, true},
        {ControlMode::keyboard, VehicleType::Tank, "MiniGunButton", nullptr, 0, false},
        {ControlMode::keyboard, VehicleType::Bike, "TankMinigun", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callerName) + " on vehicle type " + std::to_string(static_cast<int>(c.vehicle)));
        InputUtils::SetControlMode(c.mode);
        if (c.touched != nullptr) input.BeginTouch(1, CentreOf(c.touched));
        if (c.mouseButton >= 0) input.SetMouseButton(c.mouseButton, true);
        Step();
        // The first frame after the press, and so the only one in which the down form may be true.
        // The step below separates it from the held state.
        EXPECT_EQ(InputUtils::GetVehicleButtonDown(c.vehicle, c.callerName), c.expected);
        EXPECT_EQ(InputUtils::GetVehicleButton(c.vehicle, c.callerName), c.expected);
        Step();
        EXPECT_FALSE(InputUtils::GetVehicleButtonDown(c.vehicle, c.callerName)) << "down lasts one frame";
        EXPECT_EQ(InputUtils::GetVehicleButton(c.vehicle, c.callerName), c.expected) << "held";
        // Input is released and stepped before the next row; a control still held would give no
        // new down edge there.
        if (c.touched != nullptr) input.EndTouch(1);
        if (c.mouseButton >= 0) input.SetMouseButton(c.mouseButton, false);
        Step();
    }
}

// Besides the mode check, this pins both halves of the cursor state: locking also hides the
// pointer, and unlocking shows it again. The simple mode counts as a touch mode here.
TEST_F(InputUtilsTest, CursorControlBelongsToTheKeyboard) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    EXPECT_TRUE(InputUtils::HasCursorControl());
    InputUtils::LockCursor();
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::Locked);
    EXPECT_FALSE(Engine::Cursor::Visible());
    InputUtils::UnlockCuros();
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);
    EXPECT_TRUE(Engine::Cursor::Visible());
    for (ControlMode mode : {ControlMode::touch, ControlMode::simple}) {
        InputUtils::SetControlMode(mode);
        EXPECT_FALSE(InputUtils::HasCursorControl()) << static_cast<int>(mode);
    }
}

// EasyButton has two readings: RealPressed follows the finger for the whole hold, and Pressed is
// true only for a short window at its start.
TEST_F(InputUtilsTest, EasyButtonIsPressedOnlyForTheFirstMomentsOfAHold) {
    // The helper returns the Image, so the button is added through its game object and shares the
    // rectangle laid out there.
    auto* button = MakeControl<Engine::Image>("EasyButton", 0.0f, 0.0f, 100.0f, 100.0f)
                       ->GameObject()
                       .AddComponent<EasyButton>();
    input.BeginTouch(1, {50.0f, 50.0f});
    int pressedFrames = 0;
    int realFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        pressedFrames += button->Pressed() ? 1 : 0;
        realFrames += button->RealPressed() ? 1 : 0;
    }
    // 0.2 * 60 = 12 frames. One frame of slack is allowed because summed float times may fall on
    // either side of the limit.
    EXPECT_NEAR(pressedFrames, 12, 1) << "0.2 s at 60 frames per second";
    EXPECT_EQ(realFrames, 60);
    input.EndTouch(1);
    Step();
    EXPECT_FALSE(button->RealPressed());

    // A different finger on the same button, after the first window ran out and the finger was
    // lifted. It must open a new window.
    input.BeginTouch(2, {50.0f, 50.0f});
    Step();
    EXPECT_TRUE(button->Pressed()) << "every press starts a new short window";
    // Lifted after a single frame, long before the 12 frames are over, so only the release can
    // have ended the window.
    input.EndTouch(2);
    Step();
    EXPECT_FALSE(button->Pressed()) << "release ends the window at once";
}

}  // namespace
}  // namespace App
