/*
 * Checks the buttons that pause, resume, switch screens and quit, using a real PanelsManager and
 * Pauser over four minimal screens. A button acts through a call to its named method or through
 * the Escape key, and the result is read from the active panel, the pause state and the cursor.
 * Where a button sits matters: on a screen it reacts while that screen is shown, and on its own
 * object it stays active whatever is shown. Time must advance by a frame for a key press to be
 * noticed.
 */
#include <gtest/gtest.h>

#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/ExitGame.h"
#include "gui/ExitGameButton.h"
#include "gui/PanelsManager.h"
#include "gui/PauseButton.h"
#include "gui/Pauser.h"
#include "gui/ResumeButton.h"
#include "gui/SharedGui.h"
#include "gui/ShowPanelButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"

namespace App::GUI {
namespace {

class TypedPanel : public AbstractPanel {
public:
    // The type is a plain field, so one class can play any of the screens.
    PanelType type = PanelType::Game;
    PanelType GetPanelType() const override { return type; }
};

// Game, pause, main-menu and exit screens shown through the switcher, with the pauser; buttons are added by
// each test, on a panel or on their own object.
class PanelButtonsTest : public Engine::EngineTest {
protected:
    PanelButtonsTest() {
        shared = Engine::GameObject::Create("SharedGui")->AddComponent<SharedGui>();
        Engine::GameObject* root = Engine::GameObject::Create("Panels");
        // The tree is activated only once the screens have their types and the manager knows its
        // root, so the manager does not start on an incomplete set.
        root->SetActive(false);
        for (PanelType type : {PanelType::Game, PanelType::Pause, PanelType::MainMenu, PanelType::ExitGame}) {
            auto* panel = Engine::GameObject::Create("Panel", &root->Transform())->AddComponent<TypedPanel>();
            panel->type = type;
            screens.push_back(&panel->GameObject());
        }
        manager = root->AddComponent<PanelsManager>();
        manager->roots.emplace_back(root);
        root->SetActive(true);
        pauser = Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
        Step();
    }
    // Quit request, application settings and control mode are global state; without this reset a
    // test that quits or switches to the keyboard would affect the next.
    ~PanelButtonsTest() override {
        Engine::SystemInfo::ResetToDefaults();
        InputUtils::SetControlMode(ControlMode::touch);
    }

    // Returns null for a type the fixture did not build, so ask only for the four created in the
    // constructor.
    Engine::GameObject* Screen(PanelType type) const {
        for (Engine::GameObject* screen : screens)
            if (screen->GetComponent<TypedPanel>()->type == type) return screen;
        return nullptr;
    }

    // Without a target the button gets an object of its own, outside the panel tree. The frame run
    // afterwards lets the button start before the test uses it.
    template <class B>
    B* AddButton(Engine::GameObject* on = nullptr) {
        B* button = (on ? on : Engine::GameObject::Create("Button"))->AddComponent<B>();
        Step();
        return button;
    }

    // The key is down for one frame and up for the next, so the call is a single press and a
    // following call counts as a new one.
    void Escape() {
        input.SetKey(Engine::KeyCode::Escape, true);
        Step();
        input.SetKey(Engine::KeyCode::Escape, false);
        Step();
    }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    SharedGui* shared = nullptr;
    std::vector<Engine::GameObject*> screens;
    PanelsManager* manager = nullptr;
    Pauser* pauser = nullptr;
};

TEST_F(PanelButtonsTest, ThePauseButtonPausesOnClickEscapeAndTheBackgroundUnlessItsPanelsAreShown) {
    auto* button = AddButton<PauseButton>();
    // Each attempt starts unpaused on the game panel, so a true result must come from the action
    // itself. It requires both the paused state and the pause screen.
    const auto pausesOn = [&](auto act) {
        pauser->Resume();
        manager->ShowPanel(PanelType::Game);
        act();
        return Pauser::IsGamePaused() && manager->CompareActivePanel(PanelType::Pause);
    };
    EXPECT_TRUE(pausesOn([&] { button->Methods().Call(*button, "Pause", {}); }));
    EXPECT_TRUE(pausesOn([&] { Escape(); }));
    EXPECT_TRUE(pausesOn([&] { world.NotifyApplicationPause(true); }));
    EXPECT_FALSE(pausesOn([&] { world.NotifyApplicationPause(false); })) << "back from the background";

    Engine::GameObject* offScreen = Engine::GameObject::Create("OffScreen");
    offScreen->SetActive(false);
    // A null entry, an inactive object and a screen that is not showing must all be tolerated and
    // must not block the pause.
    button->activePanels = {nullptr, offScreen, Screen(PanelType::MainMenu)};
    EXPECT_TRUE(pausesOn([&] { Escape(); })) << "none of its panels is shown";
    EXPECT_FALSE(pausesOn([&] {
        // Done inside the action because the helper has just switched to the game panel. Showing
        // the menu makes the third entry active, and Escape is then ignored.
        manager->ShowPanel(PanelType::MainMenu);
        Escape();
    })) << "one of its panels is shown";
}

// Pressed once, Escape pauses through the pause button and does not resume through the resume button of the
// screen it opened, even though that button runs later in the same frame.
TEST_F(PanelButtonsTest, OneEscapeIsOneTransition) {
    AddButton<PauseButton>();
    AddButton<ResumeButton>(Screen(PanelType::Pause));
    // The pause screen is opened and closed once beforehand, so its resume button has already run
    // when the tested Escape arrives and could react in that very frame.
    pauser->Pause();
    Step();
    pauser->Resume();
    Step();
    Escape();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Pause));
    EXPECT_TRUE(Pauser::IsGamePaused());
}

TEST_F(PanelButtonsTest, TheResumeButtonResumesOnClickAndEscapeAndLocksTheCursorInKeyboardMode) {
    // Pausing first puts the pause screen up, so the button added to it is on an active object.
    pauser->Pause();
    auto* button = AddButton<ResumeButton>(Screen(PanelType::Pause));
    // Starts from an unlocked cursor, so that a lock made by the button would be noticed.
    InputUtils::UnlockCuros();
    button->Methods().Call(*button, "Resume", {});
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Game));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None) << "touch mode leaves the cursor";

    InputUtils::SetControlMode(ControlMode::keyboard);
    pauser->Pause();
    // Lets the pause settle for a frame, so that the Escape below is a separate press on a screen
    // already showing.
    Step();
    Escape();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::Game));
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::Locked);
}

TEST_F(PanelButtonsTest, AShowPanelButtonShowsItsTypeOnClickAndOnEscapeOnlyAsABackButton) {
    auto* button = AddButton<ShowPanelButton>();
    button->panelType = PanelType::MainMenu;
    const struct {
        bool back;
        PanelType after;
    } cases[] = {{false, PanelType::Game}, {true, PanelType::MainMenu}};
    // The same button is tried in both roles: with the back flag off Escape leaves the game panel
    // up, and with it on Escape leads to the main menu.
    for (const auto& c : cases) {
        manager->ShowPanel(PanelType::Game);
        button->SetBackButt(c.back);
        Escape();
        EXPECT_TRUE(manager->CompareActivePanel(c.after)) << c.back;
    }
    manager->ShowPanel(PanelType::Game);
    button->Methods().Call(*button, "ShowPanel", {});
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::MainMenu));
}

// The menu's Escape opens the exit dialog unless a banner is up; in the dialog Escape goes back and the
// button quits.
TEST_F(PanelButtonsTest, EscapeOpensTheExitDialogWithoutABannerAndLeavesItBackToTheMenu) {
    manager->ShowPanel(PanelType::MainMenu);
    // Each button sits on its own screen, so the screen that is up decides what Escape does: the
    // menu's opens the dialog, the dialog's leads back.
    auto* exit = AddButton<ExitGame>(Screen(PanelType::MainMenu));
    auto* confirm = AddButton<ExitGameButton>(Screen(PanelType::ExitGame));
    Engine::GameObject* banner = Engine::GameObject::Create("Banner");
    exit->SetBanner(banner);
    Escape();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::MainMenu)) << "a banner is up";

    // Destroying the banner is enough to let Escape through again; the button need not be told
    // with another SetBanner call.
    Engine::DestroyImmediate(banner);
    Escape();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::ExitGame));
    Escape();
    EXPECT_TRUE(manager->CompareActivePanel(PanelType::MainMenu));

    // Checked after Escape has left the dialog, to show that going back does not quit; only the
    // call below does.
    EXPECT_FALSE(Engine::SystemInfo::QuitRequested());
    confirm->Methods().Call(*confirm, "Quit", {});
    EXPECT_TRUE(Engine::SystemInfo::QuitRequested());
}

}  // namespace
}  // namespace App::GUI
