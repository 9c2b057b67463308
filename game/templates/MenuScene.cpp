#include "game/templates/MenuScene.h"

#include <string>

#include "foundation/classification/Tags.h"
#include "foundation/levels/LoadingSceneWait.h"
#include "foundation/levels/MainMenu.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "game/templates/CharacterServices.h"
#include "game/templates/City.h"
#include "game/templates/PlayerTemplate.h"
#include "game/templates/SceneLoading.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/MenuButtons.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "gui/shops/DressStand.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "player/CharacterSelectionButtons.h"
#include "player/PlayerSwitch.h"
#include "player/camera/CameraRig.h"
#include "player/camera/MenuCameraAdjust.h"
#include "player/camera/SpecialCameras.h"

namespace App::Content {

namespace {

using namespace Widgets;

// From above the southern fields, over the ring road and the blocks to the park at the city's heart, so that
// the city fills the view below the title while the sky shows above it.
constexpr glm::vec3 ViewPoint{-20.0f, 26.0f, -128.0f};
constexpr glm::vec3 ViewTarget{4.0f, 6.0f, 16.0f};
// The characters to choose from stand on the southern field below the view, out of its sight, facing the
// selector's camera, which looks at them from the south.
constexpr glm::vec3 StandAt{-20.0f, 0.0f, -108.0f};
constexpr glm::vec3 WholeBodyView{0.0f, 1.3f, -3.4f};
constexpr glm::vec3 HeadView{0.0f, 1.6f, -1.4f};
constexpr float ViewTilt = 8.0f;

// The city's look without its people or services, seen by the main camera, behind the menu.
Engine::GameObject* BuildCityBackdrop() {
    BuildCityView();
    Engine::GameObject* go = Engine::GameObject::Create("MenuCamera");
    go->SetTag(Tags::MainCamera);
    go->Transform().SetPosition(ViewPoint);
    go->Transform().LookAt(ViewTarget);
    go->AddComponent<Engine::Camera>();
    return go;
}

Engine::Transform* MakeViewPoint(Engine::Transform& stand, const char* name, const glm::vec3& offset) {
    Engine::Transform& point = Engine::GameObject::Create(name, &stand)->Transform();
    point.SetLocalPosition(offset);
    point.SetLocalRotation(Engine::Mathf::Euler(ViewTilt, 0.0f, 0.0f));
    return &point;
}

// The preset characters, one shown at a time by the switch, and the stand the selector's camera looks at.
Engine::GameObject* BuildCharacterStand() {
    Engine::GameObject* stand = Engine::GameObject::Create("CharacterStand");
    stand->Transform().SetPosition(StandAt);
    auto* dressStand = stand->AddComponent<GUI::DressStand>();
    dressStand->wholeBodyCameraPosition = MakeViewPoint(stand->Transform(), "WholeBodyView", WholeBodyView);
    dressStand->headCameraPosition = MakeViewPoint(stand->Transform(), "HeadView", HeadView);

    const glm::quat facingTheView = Engine::Mathf::Euler(0.0f, 180.0f, 0.0f);
    Engine::GameObject* switcher = Engine::GameObject::Create("PlayerSwitch");
    switcher->SetActive(false);
    auto* playerSwitch = switcher->AddComponent<Player::PlayerSwitch>();
    for (const Engine::Template* character : PlayableCharacters())
        playerSwitch->players.emplace_back(Engine::Instantiate(*character, StandAt, facingTheView));
    switcher->SetActive(true);
    return stand;
}

// The rig carries the menu's camera, so that the selector's view moves it and the menu's puts it back; it stands
// under the menu's viewpoint, its start pose.
void BuildMenuCameraRig(Engine::GameObject& menuCamera, GUI::DressStand& stand) {
    Engine::GameObject* viewPoint = Engine::GameObject::Create("MenuViewPoint");
    viewPoint->Transform().SetPositionAndRotation(menuCamera.Transform().Position(), menuCamera.Transform().Rotation());
    Engine::GameObject* rig = Camera::BuildCameraRig(&viewPoint->Transform());
    menuCamera.Transform().SetParent(&rig->Transform());
    menuCamera.Transform().SetLocalPosition(glm::vec3(0.0f));
    menuCamera.Transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rig->GetComponent<Camera::ClothesShopCamera>()->dressStand = &stand;
    Engine::GameObject::Create("MenuCameraAdjust")->AddComponent<Camera::MenuCameraAdjust>();
}

template <class T>
T* AddClick(Engine::Button& button) {
    auto* handler = button.GameObject().AddComponent<T>();
    button.ClickCalls().Add(*handler, "OnClick");
    return handler;
}

// The selector: the characters browsed left and right, their colours, and the way back with or without the
// choice.
void BuildCharacterSelector(Engine::Transform& switcher) {
    Engine::GameObject* screen = MakeScreen("CharacterSelectorPanel", &switcher);
    screen->SetActive(false);
    screen->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::CharacterSelector;
    Engine::Transform& on = screen->Transform();
    MakeShadowedLabel(on, "Title", "Choose your character", 44, 300.0f);
    ScreenTexts::LocalizeShadowed(on, "Title", ScreenTexts::ChooseCharacter);
    for (const bool right : {false, true}) {
        Engine::Button* move = MakeButton(on, right ? "NextCharacter" : "PreviousCharacter", right ? ">" : "<",
                                          {right ? 1.0f : 0.0f, 0.5f}, {right ? -60.0f : 60.0f, 0.0f}, {90.0f, 90.0f});
        AddClick<Player::PlayerSwitchMoveButton>(*move)->right = right;
    }
    constexpr int Colours = 3;
    for (int i = 0; i < Colours; ++i) {
        Engine::Button* colour = MakeButton(on, "Colour" + std::to_string(i + 1), std::to_string(i + 1), {0.5f, 0.0f},
                                            {(static_cast<float>(i) - 1.0f) * 100.0f, 150.0f}, {80.0f, 80.0f});
        AddClick<Player::PlayerColorButton>(*colour)->colorIndex = i;
    }
    Engine::Button* back =
        MakeButton(on, "BackButton", "Back", {0.0f, 0.0f}, {160.0f, 60.0f}, {220.0f, 64.0f});
    ScreenTexts::Localize(*back, ScreenTexts::Back);
    AddClick<Player::ExitCharacterSelectorButton>(*back);
    Engine::Button* select = MakeButton(on, "SelectButton", "Select", {1.0f, 0.0f}, {-160.0f, 60.0f},
                                        {220.0f, 64.0f}, ButtonLook::Prominent);
    ScreenTexts::Localize(*select, ScreenTexts::Select);
    AddClick<Player::SelectCharacterButton>(*select);
}

// The HUD's registry is made before: every panel looks it up when it is created.
void BuildPanels() {
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    Engine::GameObject* menu = MakeScreen("MainMenuPanel", &switcher->Transform());
    menu->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::MainMenu;
    MakePanel(menu->Transform(), "Veil", {0.0f, 125.0f}, {620.0f, 340.0f}, ScreenColours::Veil);
    MakeShadowedLabel(menu->Transform(), "Title", "Ruvor City", 72, 220.0f);
    ScreenTexts::LocalizeShadowed(menu->Transform(), "Title", ScreenTexts::GameTitle);
    Engine::Button* play = MakeButton(menu->Transform(), "PlayButton", "Play", {0.5f, 0.5f}, {0.0f, 110.0f},
                                      {280.0f, 76.0f}, ButtonLook::Prominent);
    ScreenTexts::Localize(*play, ScreenTexts::Play);
    AddClick<GUI::PlayGameButton>(*play);
    Engine::Button* characters = MakeButton(menu->Transform(), "CharactersButton", "Characters", {0.5f, 0.5f},
                                            {0.0f, 20.0f}, {280.0f, 64.0f});
    ScreenTexts::Localize(*characters, ScreenTexts::Characters);
    AddClick<Player::CharacterSelectorButton>(*characters);
    BuildCharacterSelector(switcher->Transform());
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    panels->roots.emplace_back(switcher);
    panels->defaultPanelType = GUI::PanelType::MainMenu;
    switcher->SetActive(true);
}

}  // namespace

void BuildMenu() {
    Engine::GameObject* menuCamera = BuildCityBackdrop();
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    // The characters and the camera before the screens, whose buttons find the switch and the camera service;
    // what the characters look up before them (the HUD's registry is one of those).
    BuildHitResolver();
    BuildAimPoints();
    MakeScreen("SharedGui", nullptr)->AddComponent<GUI::SharedGui>();
    Engine::GameObject* stand = BuildCharacterStand();
    BuildMenuCameraRig(*menuCamera, *stand->GetComponent<GUI::DressStand>());
    // Before the screens: the Play button finds the loader when it is created.
    BuildSceneLoading();
    BuildPanels();
    Engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();

    // Last, so that it is drawn over the menu while it shows.
    Engine::GameObject* cover = MakeScreen("LoadingCover", nullptr);
    MakePanel(cover->Transform(), "Veil", {0.0f, -250.0f}, {420.0f, 60.0f}, ScreenColours::Veil);
    MakeShadowedLabel(cover->Transform(), "LoadingLabel", "Loading the city...", 30, -250.0f);
    ScreenTexts::LocalizeShadowed(cover->Transform(), "LoadingLabel", ScreenTexts::LoadingCity);
    cover->AddComponent<LoadingSceneWait>();
}

}  // namespace App::Content
