/*
 * Builds the on-screen touch controls and checks their captions and visibility by control mode and
 * language. The fixture switches to touch mode, and each test builds the controls itself after
 * setting the mode or language it wants. Captions gathers what the buttons in the world show at
 * that moment. Control mode and language are global state, so the destructor puts them back for
 * the tests that follow.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/templates/OnScreenControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/touch/TouchButton.h"

namespace App {
namespace {

class OnScreenControlsTest : public Engine::EngineTest {
protected:
    OnScreenControlsTest() { InputUtils::SetControlMode(ControlMode::touch); }
    ~OnScreenControlsTest() override {
        InputUtils::SetControlMode(previousMode);
        // The language test ends with German loaded, and the manager is a singleton that outlives
        // the fixture.
        LocalizationManager::Instance().Load("en");
    }

    // Each button's caption by the name the game reads it by.
    static std::map<std::string, std::string> Captions() {
        std::map<std::string, std::string> captions;
        // The map keeps one entry per control name, so two buttons sharing a name would shrink it
        // and fail the size and equality checks.
        for (const Engine::TouchButton* button : Engine::FindObjectsOfType<Engine::TouchButton>())
            captions[button->ControlName()] = button->Caption();
        return captions;
    }

    // Member initialisers run before the constructor's body, so this holds the mode from before
    // the switch to touch.
    const ControlMode previousMode = InputUtils::ControlMode();
};

// The player reads what a button does, not the name the game addresses it by.
TEST_F(OnScreenControlsTest, TouchButtonsCarryTheirTextsNotTheirNames) {
    Content::BuildOnScreenControls();
    const std::map<std::string, std::string> expected = {
        {"AttackButton", "Attack"}, {"kick", "Kick"},       {"JumpButton", "Jump"},
        {"RunFastButton", "Sprint"}, {"VehicleButton", "Vehicle"}, {"InteractButton", "Use"},
        {"GrenadeButton", "Throw"}, {"StickRocketButton", "Stick"}, {"LaunchRocketsButton", "Launch"},
        {"FlyButton", "Fly"},       {"FlyUpButton", "Up"},         {"FlyDownButton", "Down"},
        {"AbilityPrimaryButton", "Power"}, {"oci", "Laser"},       {"btnMagicAttack", "Magic"},
        {"btnMagicShield", "Shield"},
    };
    EXPECT_EQ(Captions(), expected);
    // The map compared above holds no visibility, so that is checked on the buttons themselves.
    for (const Engine::TouchButton* button : Engine::FindObjectsOfType<Engine::TouchButton>())
        EXPECT_TRUE(button->Visible()) << button->ControlName();
}

// At a desktop the keys do what the buttons do: none of them covers the city.
TEST_F(OnScreenControlsTest, AtADesktopEveryButtonIsHidden) {
    InputUtils::SetControlMode(ControlMode::keyboard);
    Content::BuildOnScreenControls();
    const auto buttons = Engine::FindObjectsOfType<Engine::TouchButton>();
    // Counted first, since the loop below would pass on an empty list.
    EXPECT_EQ(buttons.size(), 16u);
    for (const Engine::TouchButton* button : buttons) EXPECT_FALSE(button->Visible()) << button->ControlName();
}

TEST_F(OnScreenControlsTest, EveryLanguageCaptionsEveryButton) {
    for (const char* code : {"cn", "cs", "fr", "de", "it", "jp", "kr", "pt", "ru", "esp"}) {
        LocalizationManager::Instance().Load(code);
        Engine::GameObject* controls = Content::BuildOnScreenControls();
        const std::map<std::string, std::string> captions = Captions();
        EXPECT_EQ(captions.size(), 16u) << code;
        for (const auto& [name, caption] : captions) {
            EXPECT_FALSE(caption.empty()) << code << " " << name;
            EXPECT_NE(caption, name) << code;
        }
        // Destroyed at once, so that the next round's Captions finds one set of buttons. Leftovers
        // would share their names with the new ones and could overwrite their captions with the
        // previous language.
        Engine::DestroyImmediate(controls);
    }
    // Replaces the last language of the loop, and one exact word shows that the texts really
    // changed, which captions that are merely not empty would not.
    LocalizationManager::Instance().Load("de");
    Content::BuildOnScreenControls();
    EXPECT_EQ(Captions().at("JumpButton"), "Springen") << "the captions follow the language loaded";
}

}  // namespace
}  // namespace App
