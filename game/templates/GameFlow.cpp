#include "game/templates/GameFlow.h"

#include <string>

#include <glm/glm.hpp>

#include "combat/magic/LaserEyesController.h"
#include "combat/throwables/StickyRocketController.h"
#include "foundation/input/InputUtils.h"
#include "game/templates/AirplaneTemplates.h"
#include "game/templates/HelicopterTemplates.h"
#include "game/templates/MechTemplates.h"
#include "game/templates/MissionHud.h"
#include "game/templates/PowerTemplates.h"
#include "game/templates/RespawnScreens.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/TankTemplates.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/GamePanel.h"
#include "gui/MenuButtons.h"
#include "gui/PanelsManager.h"
#include "gui/PauseButton.h"
#include "gui/Pauser.h"
#include "gui/ResumeButton.h"
#include "gui/SharedGui.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/input/PCKeysController.h"

namespace App::Content {

namespace {

using namespace Widgets;

Engine::GameObject* FindControl(Engine::GameObject* controls, const std::string& name) {
    Engine::Transform* found = controls ? controls->Transform().Find(name) : nullptr;
    return found ? &found->GameObject() : nullptr;
}

// Made first: every panel looks the registry up when it is created.
GUI::SharedGui* BuildSharedGui(Engine::GameObject* controls) {
    auto* shared = MakeScreen("SharedGui", nullptr)->AddComponent<GUI::SharedGui>();
    shared->leftJoystick = FindControl(controls, "Joystick");
    shared->vehicleButton = FindControl(controls, std::string(InputUtils::Vehicle.ButtonName()));
    shared->interactButton = FindControl(controls, std::string(InputUtils::Interact.ButtonName()));
    // At a desktop the keys throw, stick, fly and fire the eyes, and their buttons stay hidden with the other
    // on-screen controls. The magic's two buttons are not handed over: the game panel keeps them without
    // switching them on, so once a vehicle's panel had hidden them nothing would bring them back.
    if (InputUtils::ControlMode() != ControlMode::keyboard) {
        shared->grenadeButton = FindControl(controls, std::string(InputUtils::Grenade.ButtonName()));
        shared->flyButton = FindControl(controls, std::string(InputUtils::Fly.ButtonName()));
        shared->laserButton = FindControl(controls, std::string(Combat::LaserEyesController::EyesButton.ButtonName()));
        using Rockets = Combat::StickyRocketController;
        shared->stickRocketButton = FindControl(controls, std::string(Rockets::StickRocketButton.ButtonName()));
        shared->launchRocketsButton = FindControl(controls, std::string(Rockets::LaunchRocketsButton.ButtonName()));
    }
    return shared;
}

// While driving or riding: the button that gets out, the map and the pause, the pedals and the steering, the
// player's state, the job's text and countdown.
void BuildVehiclePanel(Engine::GameObject& switcher, const char* name, GUI::PanelType type) {
    using T = GUI::SharedGuiType;
    Engine::GameObject* screen = MakeScreen(name, &switcher.Transform());
    screen->SetActive(false);
    auto* panel = screen->AddComponent<GUI::BasicPanel>();
    panel->panelType = type;
    panel->visibleSharedGuiTypes = {T::VehicleButton,     T::MiniMap,         T::PauseButton,
                                    T::VehicleForwardButton, T::VehicleBackButton, T::SteerLeftButton,
                                    T::SteerRightButton, T::HealthInfo,      T::ArmorInfo,
                                    T::QuestInfo,        T::HitIndicator,    T::MissionText};
}

// The pause screen starts hidden; the switcher shows the game screen on the first frame. Returns the pause
// screen.
Engine::GameObject* BuildPanels() {
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    MakeScreen("GamePanel", &switcher->Transform())->AddComponent<GUI::GamePanel>();
    BuildVehiclePanel(*switcher, "VehiclePanel", GUI::PanelType::Vehicle);
    // The bicycle's, the gyroboard's and the skateboard's.
    BuildVehiclePanel(*switcher, "BicyclePanel", GUI::PanelType::Bicycle);
    BuildHelicopterPanel(*switcher);
    BuildMechPanel(*switcher);
    BuildTankPanel(*switcher);
    BuildAirplanePanel(*switcher);
    BuildFlyingPanel(*switcher);
    BuildRespawnScreens(*switcher);
    Engine::GameObject* pause = MakeScreen("PausePanel", &switcher->Transform());
    pause->SetActive(false);
    pause->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::Pause;
    ScreenTexts::Localize(*MakeCentredLabel(pause->Transform(), "PausedLabel", "Paused", 48, 30.0f),
                          ScreenTexts::Paused);
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    panels->roots.emplace_back(switcher);
    switcher->SetActive(true);
    return pause;
}

Engine::Button* MakeResumeButton(Engine::GameObject& pause) {
    Engine::Button* resume =
        MakeButton(pause.Transform(), "ResumeButton", "Resume", {0.5f, 0.5f}, {0.0f, -50.0f}, {220.0f, 60.0f});
    ScreenTexts::Localize(*resume, ScreenTexts::Resume);
    return resume;
}

// Out of a paused game, back to the menu scene.
void MakeMenuButton(Engine::GameObject& pause) {
    Engine::Button* menu =
        MakeButton(pause.Transform(), "MenuButton", "Menu", {0.5f, 0.5f}, {0.0f, -180.0f}, {220.0f, 60.0f});
    ScreenTexts::Localize(*menu, ScreenTexts::Menu);
    menu->ClickCalls().Add(*menu->GameObject().AddComponent<GUI::MenuSceneButton>(), "OnClick");
}

void BuildDesktopKeys(Engine::GameObject& pause, Engine::GameObject* controls) {
    auto* keys = Engine::GameObject::Create("PCKeysController")->AddComponent<PCKeysController>();
    // The Resume button ends the pause through the keys, which would otherwise still count it as open.
    keys->Methods().Add("HidePause", &PCKeysController::HidePause);
    ScreenTexts::Localize(*MakeCentredLabel(pause.Transform(), "ResumeHint", "Esc to resume", 22, -110.0f),
                          ScreenTexts::EscToResume);
    MakeResumeButton(pause)->ClickCalls().Add(*keys, "HidePause");
    if (!controls) {
        Engine::Debug::LogError("The desktop keys found no on-screen controls to hide.");
        return;
    }
    for (Engine::Transform* child : controls->Transform().Children())
        if (child->GameObject().Name() != "Joystick") keys->objectForHide.emplace_back(&child->GameObject());
}

void BuildTouchPause(Engine::GameObject& pause, GUI::SharedGui& shared) {
    Engine::Button* resume = MakeResumeButton(pause);
    resume->ClickCalls().Add(*resume->GameObject().AddComponent<GUI::ResumeButton>(), "Resume");

    Engine::Button* button =
        MakeButton(shared.Transform(), "PauseButton", "II", {1.0f, 1.0f}, {-40.0f, -40.0f}, {90.0f, 90.0f});
    button->ClickCalls().Add(*button->GameObject().AddComponent<GUI::PauseButton>(), "Pause");
    shared.pauseButton = &button->GameObject();
}

}  // namespace

void BuildGameFlow() {
    Engine::GameObject* controls = Engine::FindObject("OnScreenControls");
    GUI::SharedGui* shared = BuildSharedGui(controls);
    BuildMissionHud(*shared);
    Engine::GameObject* pause = BuildPanels();
    MakeMenuButton(*pause);
    Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
    if (InputUtils::ControlMode() == ControlMode::keyboard)
        BuildDesktopKeys(*pause, controls);
    else
        BuildTouchPause(*pause, *shared);
}

}  // namespace App::Content
