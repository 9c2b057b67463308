/*
 * Checks how the input-manager asset becomes a table of input axes and buttons. Load finds an
 * asset by name, with the game's own as the default, and Parse turns JSON into the table; both
 * report bad data by throwing InputManagerAssetError. One group of tests compares the game's real
 * table with the expected bindings, and the other feeds Parse small JSON texts for fields,
 * defaults and error messages. A further test looks at the table that a new world receives without
 * any setup of its own.
 */
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/input/InputManagerAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

using Engine::InputAxisDefinition;
using Engine::InputAxisType;
using Engine::KeyCode;
using Engine::MouseAxis;

// Linear search by exact name. The result points at an entry inside the table, so the table must
// outlive it; an unknown name gives null.
const InputAxisDefinition* Find(const Engine::InputManagerTable& table, std::string_view name) {
    for (const InputAxisDefinition& d : table.Entries())
        if (d.name == name) return &d;
    return nullptr;
}

TEST(InputManagerAssetTest, GameTableBindsTheGamesControlsToTheirKeys) {
    const Engine::InputManagerTable table = InputManagerAsset::Load();
    // Gravity and sensitivity of the entries that act as plain buttons, in contrast to the 3 used
    // by the two movement axes.
    constexpr float button = 1000.0f;
    // The values are positional: name, type, negative and positive key, their two alternatives,
    // gravity, sensitivity, snap, invert, mouse axis. Key entries show mouse axis X because the
    // parser refuses that field on them, which leaves the default. Mouse ScrollWheel and Camera
    // Zoom read the same wheel and differ only in sensitivity, 0.1 against 1.
    const InputAxisDefinition cases[] = {
        {"Horizontal", InputAxisType::KeyOrMouseButton, KeyCode::A, KeyCode::D, KeyCode::LeftArrow,
          KeyCode::RightArrow, 3.0f, 3.0f, true, false, MouseAxis::X},
        {"Vertical", InputAxisType::KeyOrMouseButton, KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow,
          3.0f, 3.0f, true, false, MouseAxis::X},
        {"Mouse Y", InputAxisType::MouseMovement, KeyCode::None, KeyCode::None, KeyCode::None, KeyCode::None, 0.0f,
          0.1f, false, false, MouseAxis::Y},
        {"Mouse ScrollWheel", InputAxisType::MouseMovement, KeyCode::None, KeyCode::None, KeyCode::None,
          KeyCode::None, 0.0f, 0.1f, false, false, MouseAxis::ScrollWheel},
        {"Camera Zoom", InputAxisType::MouseMovement, KeyCode::None, KeyCode::None, KeyCode::None, KeyCode::None,
          0.0f, 1.0f, false, false, MouseAxis::ScrollWheel},
        {"Fire1", InputAxisType::KeyOrMouseButton, KeyCode::None, KeyCode::Mouse0, KeyCode::None,
          KeyCode::LeftControl, button, button, false, false, MouseAxis::X},
        {"Rope", InputAxisType::KeyOrMouseButton, KeyCode::None, KeyCode::Mouse2, KeyCode::None, KeyCode::T, button,
          button, false, false, MouseAxis::X},
        {"StartShoping", InputAxisType::KeyOrMouseButton, KeyCode::None, KeyCode::E, KeyCode::None, KeyCode::None,
          button, button, false, false, MouseAxis::X},
        {"PitchforkDown", InputAxisType::KeyOrMouseButton, KeyCode::None, KeyCode::DownArrow, KeyCode::None,
          KeyCode::None, button, button, false, false, MouseAxis::X},
        {"MagicShield", InputAxisType::KeyOrMouseButton, KeyCode::None, KeyCode::U, KeyCode::None,
          KeyCode::None, button, button, false, false, MouseAxis::X},
    };
    for (const InputAxisDefinition& e : cases) {
        SCOPED_TRACE(e.name);
        const InputAxisDefinition* d = Find(table, e.name);
        // Fatal, since the lines below read through the pointer. A missing entry therefore ends
        // the test at that row.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->type, e.type);
        EXPECT_EQ(d->negativeKey, e.negativeKey);
        EXPECT_EQ(d->positiveKey, e.positiveKey);
        EXPECT_EQ(d->altNegativeKey, e.altNegativeKey);
        EXPECT_EQ(d->altPositiveKey, e.altPositiveKey);
        EXPECT_FLOAT_EQ(d->gravity, e.gravity);
        EXPECT_FLOAT_EQ(d->sensitivity, e.sensitivity);
        EXPECT_EQ(d->snap, e.snap);
        EXPECT_EQ(d->invert, e.invert);
        EXPECT_EQ(d->mouseAxis, e.mouseAxis);
    }
    // Lookups go by exact name, so the spelling in the table and the one used by the StartShopping
    // control must stay the same.
    EXPECT_FALSE(table.Has("StartShopping")) << "the manager's name has one p";
}

// A fixture of its own, because the other tests here need no world.
class GameTestWorldTest : public Engine::EngineTest {};

// Nothing in the test installs a table, so a pass means that the setup of the test binary did so
// before the fixture built its world.
TEST_F(GameTestWorldTest, StartsWithTheGamesTable) {
    EXPECT_TRUE(world.Module<Engine::InputSystem>().Table().Has("MagicAttack"))
        << "game test binaries install the game's table before their first world";
}

// Three entries cover the cases: nearly every key-related field set, a mouse entry, and an entry
// with only a name.
TEST(InputManagerAssetTest, ReadsEveryFieldAndLeavesOutFieldsAtTheEnginesDefaults) {
    // The second argument is the asset name that error messages quote. The explicit sensitivity of
    // 0 must survive as 0 and not be taken for a field that was left out.
    const auto table = InputManagerAsset::Parse(nlohmann::json::parse(R"({"axes": [
        {"name": "Steer", "type": "KeyOrMouseButton", "negativeKey": "J", "positiveKey": "L",
         "altNegativeKey": "Alpha7", "altPositiveKey": "F12", "gravity": 2.5, "sensitivity": 0,
         "snap": true, "invert": true},
        {"name": "Look", "type": "MouseMovement", "mouseAxis": "Y", "sensitivity": 0.25},
        {"name": "Use"}
    ]})"),
                                                "Settings/Test");
    // Fatal on a wrong count, because the entries are then read by index. They keep the order of
    // the JSON array.
    ASSERT_EQ(table.Entries().size(), 3u);
    const InputAxisDefinition& steer = table.Entries()[0];
    EXPECT_EQ(steer.name, "Steer");
    EXPECT_EQ(steer.negativeKey, KeyCode::J);
    EXPECT_EQ(steer.positiveKey, KeyCode::L);
    EXPECT_EQ(steer.altNegativeKey, KeyCode::Alpha7);
    EXPECT_EQ(steer.altPositiveKey, KeyCode::F12);
    EXPECT_FLOAT_EQ(steer.gravity, 2.5f);
    EXPECT_FLOAT_EQ(steer.sensitivity, 0.0f);
    EXPECT_TRUE(steer.snap);
    EXPECT_TRUE(steer.invert);

    const InputAxisDefinition& look = table.Entries()[1];
    EXPECT_EQ(look.type, InputAxisType::MouseMovement);
    EXPECT_EQ(look.mouseAxis, MouseAxis::Y);
    EXPECT_FLOAT_EQ(look.sensitivity, 0.25f);

    const InputAxisDefinition& use = table.Entries()[2];
    // Omitted fields are compared with a default-constructed definition instead of fixed numbers,
    // so the test still holds if the engine's defaults change.
    const InputAxisDefinition defaults;
    EXPECT_EQ(use.type, defaults.type);
    EXPECT_EQ(use.positiveKey, KeyCode::None);
    EXPECT_FLOAT_EQ(use.gravity, defaults.gravity);
    EXPECT_FLOAT_EQ(use.sensitivity, defaults.sensitivity);
    EXPECT_EQ(use.snap, defaults.snap);
}

TEST(InputManagerAssetTest, BadDataIsAnErrorNamingTheAssetAndTheEntry) {
    // A row pairs the text of the "axes" array with a part of the expected message. Entries are
    // numbered from 0, and the name follows in brackets once it is known. Key and field names are
    // case-sensitive: "space" and 'positivekey' are both refused. For a duplicate, the message
    // points at the later entry and names the earlier holder, here axes[2] against axes[0]. A
    // mouse axis on a key entry is refused even when it is X, the value the entry would have
    // anyway.
    const struct {
        const char* axes;
        const char* message;
    } cases[] = {
        {R"([{"name": "Jump", "positiveKey": "Spcae"}])",
         R"('Settings/Test': axes[0] ("Jump"): field 'positiveKey': unknown key name "Spcae")"},
        {R"([{"name": "Jump", "positiveKey": "space"}])", "unknown key name \"space\""},
        {R"([{"name": "Jump"}, {"positiveKey": "Space"}])", "'Settings/Test': axes[1]: the entry has no \"name\""},
        {R"([{"name": ""}])", "'Settings/Test': axes[0]: field 'name' must not be empty"},
        {R"([{"name": 4}])", "'Settings/Test': axes[0]: field 'name' must be a string"},
        {R"([{"name": "Jump"}, {"name": "Kick"}, {"name": "Jump"}])",
         R"('Settings/Test': axes[2] ("Jump"): the name is already taken by axes[0])"},
        {R"([{"name": "Jump", "gravity": "fast"}])", R"(axes[0] ("Jump"): field 'gravity' must be a number)"},
        {R"([{"name": "Jump", "sensitivity": -1}])", "field 'sensitivity' must not be negative"},
        {R"([{"name": "Jump", "snap": 1}])", "field 'snap' must be true or false"},
        {R"([{"name": "Jump", "positiveKey": 32}])", "field 'positiveKey' must be a string"},
        {R"([{"name": "Jump", "positivekey": "Space"}])", R"(axes[0] ("Jump"): unknown field 'positivekey')"},
        {R"([{"name": "Look", "type": "Mouse"}])",
         R"(field 'type': "Mouse" is not one of KeyOrMouseButton, MouseMovement)"},
        {R"([{"name": "Look", "type": "MouseMovement", "mouseAxis": "Z"}])",
         R"(field 'mouseAxis': "Z" is not one of X, Y, ScrollWheel)"},
        {R"([{"name": "Look", "type": "MouseMovement", "positiveKey": "A"}])",
         "a mouse-movement entry has no 'positiveKey'"},
        {R"([{"name": "Jump", "mouseAxis": "X"}])", "'mouseAxis' belongs to mouse-movement entries"},
        {R"(["Jump"])", "'Settings/Test': axes[0]: an entry must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axes);
        // The rows hold only the array, so it is wrapped into a whole asset here.
        const nlohmann::json json = nlohmann::json::parse(std::string(R"({"axes": )") + c.axes + "}");
        try {
            InputManagerAsset::Parse(json, "Settings/Test");
            // Reached only if Parse returns normally. This failure does not end the test, so the
            // remaining rows still run, while an exception of another type would escape the
            // handler and fail the test.
            ADD_FAILURE() << "accepted";
        } catch (const InputManagerAssetError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST(InputManagerAssetTest, AnAssetWithoutItsTableIsAnError) {
    // The table can be absent in three ways: no "axes" member, an "axes" that is an object, and a
    // root that is itself an array. The last must also end in the asset's own error and not in an
    // exception from the JSON library.
    for (const char* text : {R"({})", R"({"axes": {}})", R"([])"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(
            {
                try {
                    InputManagerAsset::Parse(nlohmann::json::parse(text), "Settings/Test");
                } catch (const InputManagerAssetError& e) {
                    // The text is compared inside the block and the exception is then thrown
                    // again, which lets the outer macro check its type too.
                    EXPECT_STREQ(e.what(), "'Settings/Test': the asset needs an \"axes\" array");
                    throw;
                }
            },
            InputManagerAssetError);
    }
    EXPECT_THROW(
        {
            try {
                // An asset that does not exist has a message of its own, distinct from one that
                // exists but lacks its table.
                InputManagerAsset::Load("Settings/NoInputManager");
            } catch (const InputManagerAssetError& e) {
                EXPECT_STREQ(e.what(), "'Settings/NoInputManager': the input-manager asset is missing");
                throw;
            }
        },
        InputManagerAssetError);
}

}  // namespace
}  // namespace App
