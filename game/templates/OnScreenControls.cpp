#include "game/templates/OnScreenControls.h"

#include <array>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "combat/magic/LaserEyesController.h"
#include "combat/throwables/StickyRocketController.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/templates/Widgets.h"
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
// Dark, so that the white captions read over the pale pavements and the sky alike.
constexpr glm::vec4 ButtonColour{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 PressedButtonColour{0.45f, 0.45f, 0.5f, 1.0f};

template <class T>
T* MakeControl(Engine::Transform& root, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return Widgets::MakeWidget(root, name, anchor, position, size)->AddComponent<T>();
}

struct ButtonEntry {
    const InputButton* button = nullptr;
    int captionTextId = 0;  // in the text tables
};

constexpr int ButtonColumns = 4;
using ButtonRow = std::array<ButtonEntry, ButtonColumns>;

// Bottom row first, counted from the right edge: walking and fighting with the powers beside them, the throw's
// and the magic's row above, the sticky rockets' on top, the rockets' buttons shown only when there is something
// to stick or launch. Switching throwables on a touch screen is the HUD's grenade bar's, which is not in the game
// yet.
const ButtonRow actionButtons[] = {
    {{{&InputUtils::Attack, 6001}, {&InputUtils::Kick, 6002}, {&InputUtils::Jump, 6003},
      {&InputUtils::AbilityPrimary, 6037}}},
    {{{&InputUtils::RunFast, 6004}, {&InputUtils::Vehicle, 6005}, {&InputUtils::Interact, 6006},
      {&Combat::LaserEyesController::EyesButton, 6038}}},
    {{{&InputUtils::Grenade, 6031}, {&InputUtils::Magic, 6039}, {&InputUtils::MagicShield, 6040}, {}}},
    {{{&Combat::StickyRocketController::StickRocketButton, 6032},
      {&Combat::StickyRocketController::LaunchRocketsButton, 6033},
      {},
      {}}},
};

// Over the movement stick, counted from the left edge: taking off and landing, then up and down in the air,
// where the thumb that steers the flight is.
const ButtonRow flightButtons[] = {
    {{{&InputUtils::Fly, 6034}, {&InputUtils::FlyUp, 6035}, {&InputUtils::FlyDown, 6036}, {}}},
};

// The rows from the given bottom edge, towards the screen's middle from the left or the right corner.
void LayButtons(Engine::Transform& root, std::span<const ButtonRow> rows, bool fromRight, float bottom, bool keyboard) {
    const float towardsMiddle = fromRight ? -1.0f : 1.0f;
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < ButtonColumns; ++column) {
            const ButtonEntry& entry = rows[row][column];
            if (!entry.button) continue;
            const glm::vec2 offset{towardsMiddle * (Margin + static_cast<float>(column) * (ButtonSize + ButtonGap)),
                                   bottom + static_cast<float>(row) * (ButtonSize + ButtonGap)};
            auto* button = MakeControl<Engine::TouchButton>(root, std::string(entry.button->ButtonName()),
                                                            {fromRight ? 1.0f : 0.0f, 0.0f}, offset,
                                                            {ButtonSize, ButtonSize});
            button->SetCaption(LocalizationManager::Instance().GetText(entry.captionTextId));
            button->SetNormalColor(ButtonColour);
            button->SetPressedColor(PressedButtonColour);
            button->SetVisible(!keyboard);
        }
}

}  // namespace

Engine::GameObject* BuildOnScreenControls() {
    Engine::GameObject* root = Widgets::MakeScreen("OnScreenControls", nullptr);
    const bool keyboard = InputUtils::ControlMode() == ControlMode::keyboard;

    // The pad first: a finger goes to the control enabled last, so the buttons lie over it.
    Engine::GameObject* padArea = Widgets::MakeScreen("CameraPad", &root->Transform());
    padArea->GetComponent<Engine::RectTransform>()->SetAnchorMin({0.5f, 0.0f});  // the right half
    auto* pad = padArea->AddComponent<Engine::TouchPad>();
    auto* stick = MakeControl<Engine::TouchJoystick>(root->Transform(), "Joystick", {0.0f, 0.0f}, {Margin, Margin},
                                                     {StickSize, StickSize});
    pad->SetVisible(!keyboard);
    stick->SetVisible(!keyboard);
    if (keyboard) stick->SetKeyboardAxes("Horizontal", "Vertical");

    LayButtons(root->Transform(), actionButtons, true, Margin, keyboard);
    LayButtons(root->Transform(), flightButtons, false, Margin + StickSize + ButtonGap, keyboard);
    return root;
}

}  // namespace App::Content
