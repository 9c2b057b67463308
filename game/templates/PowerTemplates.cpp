/*
 * Gives an already assembled player its flight and magic, and builds the HUD screen for flying.
 * The flight and magic functions work on the player's root, adding child objects for what is seen
 * and components for what acts. The magic components take their effects from the ability
 * templates, while the laser is a child object handed to its controller. The flying panel is
 * separate and hangs under the screen switcher.
 */
#include "game/templates/PowerTemplates.h"

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "combat/AdvancedFightController.h"

#include "combat/magic/LaserEyesController.h"
#include "combat/magic/MagicController.h"
#include "combat/magic/MagicShield.h"
#include "combat/magic/laser.h"
#include "game/templates/AbilityTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/Widgets.h"
#include "gui/BasicPanel.h"
#include "gui/PanelType.h"
#include "gui/SharedGuiType.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "player/flight/FlightAssembly.h"

namespace App::Content {

namespace {
constexpr glm::vec4 WingColour{0.92f, 0.92f, 0.85f, 1.0f};
constexpr glm::vec3 WingSize{0.7f, 0.5f, 0.04f};
constexpr float WingReach = 0.4f;
constexpr glm::vec4 LaserColour{1.0f, 0.15f, 0.1f, 1.0f};
constexpr glm::vec3 EyesHeight{0.0f, 1.6f, 0.0f};
constexpr float LaserReach = 40.0f;
constexpr float LaserWidth = 0.3f;
// The fight asset's magic move.
constexpr std::string_view StormMove = "MagicStorm";

// A thin red bar from the eyes forward; its trigger is what the beam burns.
void AddLaserEyes(Engine::GameObject& root) {
    // The beam is a child of the root, so it moves and turns with the player; 1.6 up puts it at
    // eye level.
    auto* beam = Engine::GameObject::Create("LaserBeam", &root.Transform());
    beam->Transform().SetLocalPosition(EyesHeight);
    beam->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = beam->AddComponent<Engine::BoxCollider>();
    trigger->SetSize({LaserWidth, LaserWidth, LaserReach});
    // A box grows both ways from its centre, so it is pushed forward by half its length: 40 long,
    // centred at 20, it runs from 0 to 40 ahead of the eyes and never behind them.
    trigger->SetCenter({0.0f, 0.0f, LaserReach / 2.0f});
    trigger->SetIsTrigger(true);
    beam->AddComponent<Combat::laser>();
    // The visible bar shares the trigger's length and centre but is only 0.05 thick against 0.3,
    // so the beam touches things slightly beside the line the player sees. Change LaserReach and
    // both follow.
    AddGrayboxVisual(*beam, Engine::PrimitiveMeshes::Box(), {0.05f, 0.05f, LaserReach}, {0.0f, 0.0f, LaserReach / 2.0f},
                     LaserColour);
    root.AddComponent<Combat::LaserEyesController>()->laser = beam;
}
}  // namespace

void FitPlayerFlight(Engine::GameObject& root) {
    Engine::GameObject& wings = Player::AddWingsFlight(root);
    // Each panel is 0.7 wide and centred 0.4 to its side, so it covers 0.05 to 0.75 and leaves a
    // gap of 0.1 between the two.
    for (const float side : {-1.0f, 1.0f})
        AddGrayboxVisual(wings, Engine::PrimitiveMeshes::Box(), WingSize, {side * WingReach, 0.0f, 0.0f}, WingColour);
}

void FitPlayerMagic(Engine::GameObject& root) {
    // The magic move is the storm: the fight calls it up instead of playing a move, and it needs an enemy near.
    if (auto* fight = root.GetComponent<AdvancedFightController>()) {
        // Assigning replaces any names the lists held. Both lists get the same name, and without a
        // fight controller this step is skipped while the magic components are still added.
        fight->magicTids = {std::string(StormMove)};
        fight->magicShieldNames = {std::string(StormMove)};
    }
    root.AddComponent<Combat::MagicController>();
    auto* magic = root.AddComponent<Combat::MagicShield>();
    magic->attackAbilityPrefab = LightningStormTemplate();
    magic->defenseAbilityPrefab = AbsorbShieldTemplate();
    magic->shockWaveAbilityPrefab = ShockWaveTemplate();
    // No hammer in the graybox look: the wave leaves from the player's feet.
    AddLaserEyes(root);
}

void BuildFlyingPanel(Engine::GameObject& switcher) {
    using T = GUI::SharedGuiType;
    Engine::GameObject* screen = Widgets::MakeScreen("FlyingPanel", &switcher.Transform());
    screen->SetActive(false);
    auto* panel = screen->AddComponent<GUI::BasicPanel>();
    panel->panelType = GUI::PanelType::Flying;
    // The panel makes no widgets of its own; it only names the shared HUD elements it wants, so a
    // control needed in flight has to be in this list.
    panel->visibleSharedGuiTypes = {T::MiniMap,    T::PauseButton,         T::ArmorInfo,     T::HealthInfo,
                                    T::EnergyInfo, T::LeftJoystick,        T::Crosshair,     T::MissionText,
                                    T::FlyButton,  T::SwitchGrenadeButton, T::GrenadeButton, T::LaserButton,
                                    T::MagicAttackButton, T::MagicShieldButton, T::QuestInfo, T::HitIndicator};
}

}  // namespace App::Content
