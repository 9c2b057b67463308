#include "game/templates/MenuScene.h"

#include "foundation/levels/LoadingSceneWait.h"
#include "foundation/levels/MainMenu.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "game/templates/SceneLoading.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/MenuButtons.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace App::Content {

namespace {

using namespace Widgets;

void BuildPanels() {
    // Made first: every panel looks the registry up when it is created.
    MakeScreen("SharedGui", nullptr)->AddComponent<GUI::SharedGui>();
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    Engine::GameObject* menu = MakeScreen("MainMenuPanel", &switcher->Transform());
    menu->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::MainMenu;
    MakeCentredLabel(menu->Transform(), "Title", "Ruvor City", 56, 120.0f);
    Engine::Button* play =
        MakeButton(menu->Transform(), "PlayButton", "Play", {0.5f, 0.5f}, {0.0f, -20.0f}, {260.0f, 70.0f});
    play->ClickCalls().Add(*play->GameObject().AddComponent<GUI::PlayGameButton>(), "OnClick");
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    panels->roots.emplace_back(switcher);
    panels->defaultPanelType = GUI::PanelType::MainMenu;
    switcher->SetActive(true);
}

}  // namespace

void BuildMenu() {
    MakeBackdropCamera();
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    // Before the screens: the Play button finds the loader when it is created.
    BuildSceneLoading();
    BuildPanels();
    Engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();

    // Last, so that it is drawn over the menu while it shows.
    Engine::GameObject* cover = MakeScreen("LoadingCover", nullptr);
    MakeCentredLabel(cover->Transform(), "LoadingLabel", "Loading...", 32, -150.0f);
    cover->AddComponent<LoadingSceneWait>();
}

}  // namespace App::Content
