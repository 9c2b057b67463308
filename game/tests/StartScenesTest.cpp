/*
 * Plays the game from its first scene through the consent gate, the menu, the city and back, with
 * the keyboard and mouse. The fixture registers the scenes and loads the first, with the consent
 * already stored when a test asks for that. The tests then follow a timeline: they step to just
 * before a change is due, check that it has not come, and step a little past it. The order and
 * length of the steps therefore matter, as each adds to the time already passed.
 */
#include <string>

#include <gtest/gtest.h>

#include "ads/Reklamaa.h"
#include "foundation/classification/Tags.h"
#include "foundation/levels/Loading.h"
#include "game/GameContent.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/rendering/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game from its first scene, on a fresh installation unless the consent is stored.
class StartScenesTest : public Testing::PlayerTestScene {
protected:
    explicit StartScenesTest(bool consentStored = false) : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        // Stored before the first scene loads, because the gate is decided from then on and the
        // test with consent expects never to see it.
        if (consentStored) world.Store().SetInt(Loading::ConsentKey, 1);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene(0);
        Step();
    }

    std::string ActiveScene() { return world.Scenes().ActiveScene().Name(); }
    // Gives null both when no active object has the name and when that object has no Button, so
    // callers assert on the result before they click.
    static Engine::Button* FindButton(const std::string& name) {
        Engine::GameObject* found = Engine::FindObject(name);
        return found ? found->GetComponent<Engine::Button>() : nullptr;
    }
    // With the mouse, as a player would: nothing may cover the button.
    void ClickWithMouse(const Engine::Button& button) {
        input.SetMousePosition(button.GetComponent<Engine::RectTransform>()->ScreenRect().Center());
        input.SetMouseButton(0, true);
        // Press and release fall into separate frames, so that the UI sees the button go down and
        // come up again.
        Step();
        input.SetMouseButton(0, false);
        Step();
    }
    void ExpectNoErrors() {
        // Warnings count as well as errors. Each entry is reported as a failure of its own, so one
        // run lists them all.
        for (const auto& entry : logs.Entries())
            if (entry.level >= Engine::LogLevel::Warning) ADD_FAILURE() << entry.message;
    }
};

TEST_F(StartScenesTest, TheAcceptedGateLeadsToTheMenuPlayToTheGameAndTheLoaderBackToTheMenu) {
    Engine::GameObject* gate = Engine::FindObject("ConsentPanel");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->ActiveInHierarchy());
    Engine::GameObject* camera = Engine::FindWithTag(Tags::UICamera);
    ASSERT_NE(camera, nullptr);
    // The kit's input is off while the gate is up, though the gate's own button still has to
    // react.
    EXPECT_FALSE(camera->GetComponent<Engine::UICamera>()->Enabled());
    Engine::GameObject* music = Engine::FindWithTag(Tags::MusicPlayer);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->GetComponent<Reklamaa>(), nullptr);

    // The accept button takes input while the kit is shut off.
    Engine::Button* accept = FindButton("AcceptButton");
    ASSERT_NE(accept, nullptr);
    ClickWithMouse(*accept);
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_EQ(world.Store().GetInt(Loading::ConsentKey), 1);
    // The load is due about 7 s after the click: at 6.8 s the first scene is still active, and at
    // 7.3 s the menu has to be.
    StepSeconds(6.8f);
    EXPECT_EQ(ActiveScene(), "Loading");
    StepSeconds(0.5f);
    ASSERT_EQ(ActiveScene(), "Menu");
    // The same object as before, not just one with the same tag: the music player has to survive
    // the scene change and must not be created again.
    EXPECT_EQ(Engine::FindWithTag(Tags::MusicPlayer), music);

    Step();
    auto* panels = Engine::FindObjectOfType<GUI::PanelsManager>();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::MainMenu));
    EXPECT_EQ(Engine::QualitySettings::SleepTimeout(), Engine::QualitySettings::NeverSleep);
    ExpectNoErrors();

    // 1 s, the ad step and 2 s on the stored 1024 MB, then the held load and its 4 s.
    Engine::Button* play = FindButton("PlayButton");
    ASSERT_NE(play, nullptr);
    ClickWithMouse(*play);
    StepSeconds(3.1f);
    auto* bar = Engine::FindObjectOfType<Engine::KitProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->Value(), 0.0f);
    // The waits add up to 1 + 2 + 4 = 7 s. At 3.1 + 3.7 = 6.8 s the menu must still be active, and
    // half a second later the city.
    StepSeconds(3.7f);
    EXPECT_EQ(ActiveScene(), "Menu");
    StepSeconds(0.5f);
    ASSERT_EQ(ActiveScene(), "RuvorIzaz (Simple)");
    EXPECT_EQ(Engine::FindWithTag(Tags::MusicPlayer), music);

    // Back from the paused game by its menu button: time runs again, and there is no wait and no ad step
    // before the load.
    StepSeconds(0.5f);
    input.SetKey(Engine::KeyCode::Escape, true);
    Step();
    input.SetKey(Engine::KeyCode::Escape, false);
    Step();
    ASSERT_LT(Engine::Time::TimeScale(), 0.01f) << "paused";
    Engine::Button* menu = FindButton("MenuButton");
    ASSERT_NE(menu, nullptr);
    // Clicked while time is nearly stopped, so the menu button has to work without game time
    // passing.
    ClickWithMouse(*menu);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // With the held load's 4 s alone, the city must still be there at 3.9 s and gone at 4.3 s.
    StepSeconds(3.9f);
    EXPECT_EQ(ActiveScene(), "RuvorIzaz (Simple)");
    StepSeconds(0.4f);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(StartScenesTest, WithoutAnAnswerTheGatePassesAfterThirtySecondsAndHidesOnceTheLoadShows) {
    Engine::GameObject* gate = Engine::FindObject("ConsentPanel");
    ASSERT_NE(gate, nullptr);
    StepSeconds(29.8f);
    EXPECT_TRUE(gate->ActiveSelf());
    EXPECT_FALSE(world.Store().HasKey(Loading::ConsentKey));
    // The gate waits 30 s for an answer, and 3 s more pass before the load shows, 33 in all. At
    // 29.8 + 3.0 = 32.8 s it is therefore still up, and at 33.2 s it is hidden.
    StepSeconds(3.0f);
    EXPECT_FALSE(world.Store().HasKey(Loading::ConsentKey)) << "no answer is no consent";
    EXPECT_TRUE(gate->ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(gate->ActiveSelf());
    // The load's own 4 s end at about 37 s, and this step reaches 37.4 s.
    StepSeconds(4.2f);
    EXPECT_EQ(ActiveScene(), "Menu");
    ExpectNoErrors();

    // Loading the first scene again stands for a new start with the same store, which still holds
    // no consent.
    world.Scenes().LoadScene(0);
    Step();
    EXPECT_NE(Engine::FindObject("ConsentPanel"), nullptr) << "the next start asks again";
}

// TEST_F creates its fixture without arguments, so the stored consent needs a class of its own to
// pass the flag on.
class StartScenesWithConsentTest : public StartScenesTest {
protected:
    StartScenesWithConsentTest() : StartScenesTest(true) {}
};

TEST_F(StartScenesWithConsentTest, TheGateNeverShowsAndTheMenuFollowsTheLoad) {
    // Only active objects are found.
    EXPECT_EQ(Engine::FindObject("ConsentPanel"), nullptr);
    // With no gate to answer, the kit takes input from the first frame.
    EXPECT_TRUE(Engine::FindWithTag(Tags::UICamera)->GetComponent<Engine::UICamera>()->Enabled());
    // Nothing is clicked here: the same 7 s run from the start of the scene instead of from the
    // accept button.
    StepSeconds(7.2f);
    EXPECT_EQ(ActiveScene(), "Menu");
    ExpectNoErrors();
}

}  // namespace
}  // namespace App
