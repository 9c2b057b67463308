#include "game/templates/GameFlow.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "foundation/InputUtils.h"
#include "foundation/PCKeysController.h"
#include "foundation/Pauser.h"
#include "gui/BasicPanel.h"
#include "gui/GamePanel.h"
#include "gui/PanelsManager.h"
#include "gui/PauseButton.h"
#include "gui/ResumeButton.h"
#include "gui/SharedGui.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

Engine::GameObject* MakeWidget(Engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

void AddLabel(Engine::GameObject& go, const std::string& text, int fontSize) {
    auto* label = go.AddComponent<Engine::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
}

// A line of text centred on the screen, raised by its offset.
void MakeCentredLabel(Engine::Transform& screen, const std::string& name, const std::string& text, int fontSize,
                      float offsetY) {
    Engine::GameObject* go = MakeWidget(screen, name, {0.5f, 0.5f}, {0.0f, offsetY},
                                        {600.0f, static_cast<float>(fontSize) * 1.5f});
    AddLabel(*go, text, fontSize);
}

// One white pixel, tinted by each image that shows it.
std::shared_ptr<Engine::Sprite> PlainSprite() {
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, glm::vec4(1.0f));
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, 1.0f, 1.0f});
}

// A clickable box with its caption.
Engine::Button* MakeButton(Engine::Transform& parent, const std::string& name, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = MakeWidget(parent, name, anchor, position, size);
    auto* box = go->AddComponent<Engine::Image>();
    box->SetSprite(PlainSprite());
    box->SetColor({0.1f, 0.1f, 0.1f, 0.6f});
    AddLabel(*MakeWidget(go->Transform(), "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, size), caption, 24);
    return go->AddComponent<Engine::Button>();
}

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
    return shared;
}

// The pause screen starts hidden; the switcher shows the game screen on the first frame. Returns the pause
// screen.
Engine::GameObject* BuildPanels() {
    Engine::GameObject* switcher = MakeScreen("PanelsManager", nullptr);
    switcher->SetActive(false);
    MakeScreen("GamePanel", &switcher->Transform())->AddComponent<GUI::GamePanel>();
    Engine::GameObject* pause = MakeScreen("PausePanel", &switcher->Transform());
    pause->SetActive(false);
    pause->AddComponent<GUI::BasicPanel>()->panelType = GUI::PanelType::Pause;
    MakeCentredLabel(pause->Transform(), "PausedLabel", "Paused", 48, 30.0f);
    auto* panels = switcher->AddComponent<GUI::PanelsManager>();
    panels->roots.emplace_back(switcher);
    switcher->SetActive(true);
    return pause;
}

Engine::Button* MakeResumeButton(Engine::GameObject& pause) {
    return MakeButton(pause.Transform(), "ResumeButton", "Resume", {0.5f, 0.5f}, {0.0f, -50.0f},
                      {220.0f, 60.0f});
}

void BuildDesktopKeys(Engine::GameObject& pause, Engine::GameObject* controls) {
    auto* keys = Engine::GameObject::Create("PCKeysController")->AddComponent<PCKeysController>();
    // The Resume button ends the pause through the keys, which would otherwise still count it as open.
    keys->Methods().Add("HidePause", &PCKeysController::HidePause);
    MakeCentredLabel(pause.Transform(), "ResumeHint", "Esc to resume", 22, -110.0f);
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
    Engine::GameObject* pause = BuildPanels();
    Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
    if (InputUtils::ControlMode() == ControlMode::keyboard)
        BuildDesktopKeys(*pause, controls);
    else
        BuildTouchPause(*pause, *shared);
}

}  // namespace App::Content
