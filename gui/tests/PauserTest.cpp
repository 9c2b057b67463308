/*
 * Checks how Pauser combines the time scale, the shown panel and a shared HUD part, and how
 * PlayerControlDeactivator takes control away from the player and its camera. Pausing slows time
 * to a fixed small scale and asks PanelsManager for a panel; resuming restores the scale to 1 and
 * goes back to the panel the manager recorded as previous. The pauser keeps no history, so the
 * results depend on what was shown just before. The time scale is global, and some tests set it
 * directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/TypeNames.h"
#include "gui/PanelsManager.h"
#include "gui/Pauser.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"
#include "player/PlayerControlDeactivator.h"
#include "player/PlayerController.h"
#include "player/camera/PlayerCamera.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

using GUI::PanelType;

// The smallest panel the switcher can manage: it has a type and keeps the base class behaviour for
// everything else.
class TypedPanel : public GUI::AbstractPanel {
public:
    PanelType type = PanelType::Game;
    PanelType GetPanelType() const override { return type; }
};

// The game screen shown, two dialogs and the pause screen behind it, a shared HUD part and the pauser.
class PauserTest : public Engine::EngineTest {
protected:
    // The manager sits on the root that also holds its panels. The root stays off until types and
    // roots are set, because the manager collects its panels when it comes on.
    PauserTest() {
        Engine::GameObject::Create("SharedGui")->AddComponent<GUI::SharedGui>();
        Engine::GameObject* root = Engine::GameObject::Create("PanelsManager");
        root->SetActive(false);
        for (PanelType type : {PanelType::Game, PanelType::Pause, PanelType::QuestOffer, PanelType::ATMOffer}) {
            auto* panel = Engine::GameObject::Create("Panel", &root->Transform())->AddComponent<TypedPanel>();
            panel->type = type;
        }
        panels = root->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(root);
        root->SetActive(true);
        // No panel was active before this call, so the previous slot is still empty when a test
        // starts.
        panels->ShowPanel(PanelType::Game);
        pauser = Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
        shared = Engine::GameObject::Create("SharedHud");
        pauser->SetSharedPanel(shared);
    }

    // The comparison must come first: it is false when no panel is active, which keeps the null
    // pointer from being used after it.
    bool Shows(PanelType type) const {
        return panels->CompareActivePanel(type) && panels->ActivePanel()->GameObject().ActiveSelf();
    }

    GUI::PanelsManager* panels = nullptr;
    Pauser* pauser = nullptr;
    Engine::GameObject* shared = nullptr;
};

TEST_F(PauserTest, PausesWithTheScreenAndResumesToTheGame) {
    pauser->Pause();
    EXPECT_EQ(Engine::Time::TimeScale(), Pauser::PAUSE_TIME_SCALE);
    EXPECT_TRUE(Pauser::IsGamePaused());
    EXPECT_TRUE(Shows(PanelType::Pause));
    EXPECT_FALSE(shared->ActiveSelf());

    pauser->Resume();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Pauser::IsGamePaused());
    EXPECT_TRUE(Shows(PanelType::Game));
    EXPECT_TRUE(shared->ActiveSelf());
}

TEST_F(PauserTest, AnEndedGameRefusesThePauseScreenButNotADialog) {
    // This flag blocks Pause entirely: time scale, panel and HUD part stay as they were.
    // PauseWithDialog does not look at it.
    pauser->endGame = true;
    pauser->Pause();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shows(PanelType::Game));
    EXPECT_TRUE(shared->ActiveSelf());

    const GUI::AbstractPanel* shown = pauser->PauseWithDialog(PanelType::QuestOffer);
    EXPECT_EQ(shown, panels->ActivePanel());
    EXPECT_TRUE(Shows(PanelType::QuestOffer));
    EXPECT_TRUE(Pauser::IsGamePaused());
    pauser->Resume();
    EXPECT_TRUE(Shows(PanelType::Game));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The manager remembers one step back. After game, quest offer and ATM offer the previous panel is
// the quest offer, so a single Resume lands there and sets the scale to 1 although two pauses were
// made.
TEST_F(PauserTest, ADialogOverADialogResumesToTheFirstDialogUnpaused) {
    pauser->PauseWithDialog(PanelType::QuestOffer);
    pauser->PauseWithDialog(PanelType::ATMOffer);
    pauser->Resume();
    EXPECT_TRUE(Shows(PanelType::QuestOffer));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "there is no pause counter";
}

TEST_F(PauserTest, ADialogTypeWithoutPanelPausesAndShowsNothing) {
    EXPECT_EQ(pauser->PauseWithDialog(PanelType::HackingScreen), nullptr);
    EXPECT_TRUE(Pauser::IsGamePaused());
    EXPECT_EQ(panels->ActivePanel(), nullptr);
    // The active panel is null, but the game panel is still recorded as the previous one, so
    // resuming finds its way back.
    pauser->Resume();
    EXPECT_TRUE(Shows(PanelType::Game));
}

TEST_F(PauserTest, WithoutASharedPanelOnlyThePanelsSwitch) {
    // The HUD part still exists but the pauser no longer knows it, so it stays on through the
    // pause and the resume.
    pauser->SetSharedPanel(nullptr);
    pauser->Pause();
    EXPECT_TRUE(Shows(PanelType::Pause));
    pauser->Resume();
    EXPECT_TRUE(Shows(PanelType::Game));
    EXPECT_TRUE(shared->ActiveSelf());
}

// The test is for equality, not for slowness: a full stop at 0 and a scale of 0.001 both count as
// running.
TEST_F(PauserTest, PausedMeansExactlyThePauseTimeScale) {
    const struct {
        float scale;
        bool paused;
    } cases[] = {{0.0001f, true}, {0.5f, false}, {0.0f, false}, {1.0f, false}, {0.001f, false}};
    for (const auto& c : cases) {
        Engine::Time::SetTimeScale(c.scale);
        EXPECT_EQ(Pauser::IsGamePaused(), c.paused) << c.scale;
    }
}

TEST_F(PauserTest, AResumeBeforeAnyPanelChangeLeavesThePanelsAsTheyAre) {
    ASSERT_EQ(panels->PreviousPanel(), nullptr);
    // Set by hand because Pause would switch panels and fill the previous slot, which has to be
    // empty here.
    Engine::Time::SetTimeScale(Pauser::PAUSE_TIME_SCALE);
    pauser->Resume();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shows(PanelType::Game));
    EXPECT_TRUE(logs.Entries().empty());
}

class PlayerControlDeactivatorTest : public Testing::PlayerTestScene {};

// The deactivator acts when it is created, so the player and the camera must be there first.
TEST_F(PlayerControlDeactivatorTest, SwitchesOffThePlayerAndItsCameraWhenCreated) {
    auto* controller = SpawnPlayer()->GetComponent<Player::PlayerController>();
    auto* camera = Engine::GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
    Engine::GameObject::Create("Deactivator")->AddComponent<Util::PlayerControlDeactivator>();
    EXPECT_FALSE(controller->controlled);
    EXPECT_FALSE(camera->controlled);
}

// Both messages are expected, so a missing controller must not keep the camera from being looked
// up.
TEST_F(PlayerControlDeactivatorTest, LogsWhatItCannotFind) {
    Engine::GameObject::Create("Deactivator")->AddComponent<Util::PlayerControlDeactivator>();
    for (const std::string& type : {TypeNames::Of<Player::PlayerController>(), TypeNames::Of<PlayerCamera>()})
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Service '" + type + "' was not found.")) << type;
}

}  // namespace
}  // namespace App
