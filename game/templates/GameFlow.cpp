#include "game/templates/GameFlow.h"

#include <string>

#include <glm/glm.hpp>

#include "foundation/InputUtils.h"
#include "foundation/PCKeysController.h"
#include "foundation/Pauser.h"
#include "gui/GamePanel.h"
#include "gui/PanelsManager.h"
#include "gui/PausePanel.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace App::Content {

namespace {

Engine::GameObject* MakeScreen(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return go;
}

// A line of text centred on the screen, raised by its offset.
void MakeCentredLabel(Engine::Transform& screen, const std::string& name, const std::string& text, int fontSize,
                      float offsetY) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &screen);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({600.0f, static_cast<float>(fontSize) * 1.5f});
    rect->SetAnchoredPosition({0.0f, offsetY});
    auto* label = go->AddComponent<Engine::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
}

void BuildPanels() {
    // The switcher collects the panels under it when it is created, so they are made first.
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    MakeScreen("GamePanel", &switcher->Transform())->AddComponent<GUI::GamePanel>();
    Engine::GameObject* pause = MakeScreen("PausePanel", &switcher->Transform());
    pause->AddComponent<GUI::PausePanel>();
    MakeCentredLabel(pause->Transform(), "PausedLabel", "Paused", 48, 30.0f);
    MakeCentredLabel(pause->Transform(), "ResumeHint", "Esc to resume", 22, -30.0f);
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    switcher->SetActive(true);
    panels->ShowPanel(GUI::PanelType::Game);
}

// Keyboard mode only: on a desktop played with the on-screen controls (the mouse as a finger) the controls
// must stay and the cursor must stay free.
void BuildDesktopKeys() {
    auto* keys = Engine::GameObject::Create("PCKeysController")->AddComponent<PCKeysController>();
    Engine::GameObject* controls = Engine::FindObject("OnScreenControls");
    if (!controls) {
        Engine::Debug::LogError("The desktop keys found no on-screen controls to hide.");
        return;
    }
    for (Engine::Transform* child : controls->Transform().Children())
        if (child->GameObject().Name() != "Joystick") keys->objectForHide.emplace_back(&child->GameObject());
}

}  // namespace

void BuildGameFlow() {
    BuildPanels();
    Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
    if (InputUtils::ControlMode() == ControlMode::keyboard) BuildDesktopKeys();
}

}  // namespace App::Content
