#include "game/templates/OnScreenControls.h"

#include <string>

#include <glm/glm.hpp>

#include "foundation/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "platform/ui/touch/TouchPad.h"

namespace App::Content {

namespace {

constexpr float Margin = 40.0f;
constexpr float StickSize = 220.0f;
constexpr float ButtonSize = 110.0f;
constexpr float ButtonGap = 12.0f;

struct Placement {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 size;
};

template <class T>
T* MakeControl(Engine::Transform& root, const std::string& name, const Placement& at) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &root);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(at.anchorMin);
    rect->SetAnchorMax(at.anchorMax);
    rect->SetPivot(at.pivot);
    rect->SetSizeDelta(at.size);
    rect->SetAnchoredPosition(at.position);
    return go->AddComponent<T>();
}

// Bottom row first, counted from the right edge.
const InputButton* const buttonGrid[2][3] = {
    {&InputUtils::Attack, &InputUtils::Kick, &InputUtils::Jump},
    {&InputUtils::RunFast, &InputUtils::Vehicle, &InputUtils::Interact},
};

}  // namespace

Engine::GameObject* BuildOnScreenControls() {
    auto* root = Engine::GameObject::Create("OnScreenControls");
    auto* screen = root->AddComponent<Engine::RectTransform>();
    screen->SetAnchorMin({0.0f, 0.0f});
    screen->SetAnchorMax({1.0f, 1.0f});
    screen->SetSizeDelta({0.0f, 0.0f});
    const bool keyboard = InputUtils::ControlMode() == ControlMode::keyboard;

    // The pad first: a finger goes to the control enabled last, so the buttons lie over it.
    auto* pad = MakeControl<Engine::TouchPad>(root->Transform(), "CameraPad",
                                              {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    auto* stick = MakeControl<Engine::TouchJoystick>(
        root->Transform(), "Joystick",
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {Margin, Margin}, {StickSize, StickSize}});
    pad->SetVisible(!keyboard);
    stick->SetVisible(!keyboard);
    if (keyboard) stick->SetKeyboardAxes("Horizontal", "Vertical");

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            const glm::vec2 offset{-Margin - static_cast<float>(column) * (ButtonSize + ButtonGap),
                                   Margin + static_cast<float>(row) * (ButtonSize + ButtonGap)};
            auto* button = MakeControl<Engine::TouchButton>(
                root->Transform(), std::string(buttonGrid[row][column]->ButtonName()),
                {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, offset, {ButtonSize, ButtonSize}});
            button->SetVisible(!keyboard);
        }
    return root;
}

}  // namespace App::Content
