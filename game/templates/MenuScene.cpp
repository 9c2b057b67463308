#include "game/templates/MenuScene.h"

#include "foundation/classification/Tags.h"
#include "foundation/levels/LoadingSceneWait.h"
#include "foundation/levels/MainMenu.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "game/templates/City.h"
#include "game/templates/SceneLoading.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/MenuButtons.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"

namespace App::Content {

namespace {

using namespace Widgets;

// From above the southern fields, over the ring road and the blocks to the park at the city's heart, so that
// the city fills the view below the title while the sky shows above it.
constexpr glm::vec3 ViewPoint{-20.0f, 26.0f, -128.0f};
constexpr glm::vec3 ViewTarget{4.0f, 6.0f, 16.0f};

// The city's look without its people or services, seen by the main camera, behind the menu.
void BuildCityBackdrop() {
    BuildCityView();
    Engine::GameObject* go = Engine::GameObject::Create("MenuCamera");
    go->SetTag(Tags::MainCamera);
    go->Transform().SetPosition(ViewPoint);
    go->Transform().LookAt(ViewTarget);
    go->AddComponent<Engine::Camera>();
}

void BuildPanels() {
    // Made first: every panel looks the registry up when it is created.
    MakeScreen("SharedGui", nullptr)->AddComponent<GUI::SharedGui>();
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    Engine::GameObject* menu = MakeScreen("MainMenuPanel", &switcher->Transform());
    menu->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::MainMenu;
    MakePanel(menu->Transform(), "Veil", {0.0f, 160.0f}, {620.0f, 270.0f}, ScreenColours::Veil);
    MakeShadowedLabel(menu->Transform(), "Title", "Ruvor City", 72, 220.0f);
    Engine::Button* play = MakeButton(menu->Transform(), "PlayButton", "Play", {0.5f, 0.5f}, {0.0f, 110.0f},
                                      {280.0f, 76.0f}, ButtonLook::Prominent);
    play->ClickCalls().Add(*play->GameObject().AddComponent<GUI::PlayGameButton>(), "OnClick");
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    panels->roots.emplace_back(switcher);
    panels->defaultPanelType = GUI::PanelType::MainMenu;
    switcher->SetActive(true);
}

}  // namespace

void BuildMenu() {
    BuildCityBackdrop();
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    // Before the screens: the Play button finds the loader when it is created.
    BuildSceneLoading();
    BuildPanels();
    Engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();

    // Last, so that it is drawn over the menu while it shows.
    Engine::GameObject* cover = MakeScreen("LoadingCover", nullptr);
    MakePanel(cover->Transform(), "Veil", {0.0f, -250.0f}, {420.0f, 60.0f}, ScreenColours::Veil);
    MakeShadowedLabel(cover->Transform(), "LoadingLabel", "Loading the city...", 30, -250.0f);
    cover->AddComponent<LoadingSceneWait>();
}

}  // namespace App::Content
