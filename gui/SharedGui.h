#pragma once

#include <array>

#include "gui/SharedGuiType.h"
#include "platform/core/Component.h"

namespace App::Player {
class PlayerModel;
}

namespace App::GUI {

class AbstractPanel;
class PanelsManager;

// The scene's registry of the HUD items several panels share, one object per SharedGuiType; any of them may
// be empty. A panel switches its items on when it is shown, and the switcher then hides, through Fix, every
// item the new panel does not keep. A scene service.
class SharedGui : public Engine::Behaviour {
public:
    static constexpr int TypeCount = 24;
    // Every SharedGuiType in ascending order.
    static const std::array<SharedGuiType, TypeCount>& AllTypes();

    // Menu scene: the displayed character faces the camera differently while clothes or characters are picked.
    static constexpr float ShopCharacterYaw = 153.0f;
    static constexpr float MenuCharacterYaw = -144.0f;

    Engine::Ref<Engine::GameObject> vehicleButton;
    Engine::Ref<Engine::GameObject> miniMap;
    Engine::Ref<Engine::GameObject> pauseButton;
    Engine::Ref<Engine::GameObject> weaponInfo;
    Engine::Ref<Engine::GameObject> leftJoystick;
    Engine::Ref<Engine::GameObject> crosshair;
    Engine::Ref<Engine::GameObject> missionText;
    Engine::Ref<Engine::GameObject> flyButton;
    Engine::Ref<Engine::GameObject> switchGrenadeButton;
    Engine::Ref<Engine::GameObject> grenadeButton;
    Engine::Ref<Engine::GameObject> laserButton;
    Engine::Ref<Engine::GameObject> vehicleForwardButton;
    Engine::Ref<Engine::GameObject> vehicleBackButton;
    Engine::Ref<Engine::GameObject> steerLeftButton;
    Engine::Ref<Engine::GameObject> steerRightButton;
    Engine::Ref<Engine::GameObject> magicButton;
    Engine::Ref<Engine::GameObject> magicShieldButton;
    Engine::Ref<Engine::GameObject> interactButton;
    Engine::Ref<Engine::GameObject> questInfo;
    Engine::Ref<Engine::GameObject> healthInfo;
    Engine::Ref<Engine::GameObject> armorInfo;
    Engine::Ref<Engine::GameObject> energyInfo;
    Engine::Ref<Engine::GameObject> capacityInfo;
    Engine::Ref<Engine::GameObject> hitIndicator;

    // Driven by the game panel, not by the type list.
    Engine::Ref<Engine::GameObject> aimButton;
    // Held for the scene; nothing here switches them.
    Engine::Ref<Engine::GameObject> stickRocketButton;
    Engine::Ref<Engine::GameObject> launchRocketsButton;
    Engine::GameObject* MenuPanel() const { return menuPanel.Get(); }
    void SetMenuPanel(Engine::GameObject* value) { menuPanel = value; }
    Engine::GameObject* Panels() const { return panels.Get(); }
    void SetPanels(Engine::GameObject* value) { panels = value; }

    // Only in the menu scene, where the displayed character is turned each frame.
    bool menu = false;
    // Read only in the menu scene.
    Engine::Ref<PanelsManager> panelsManager;

    void OnCreate() override;
    void Update() override;

    // The item of that type; none for an empty reference or a number outside the enumeration.
    Engine::GameObject* GetGuiObject(SharedGuiType type) const;
    // Hides every item the panel does not keep, all of them without a panel. It never shows an item.
    void Fix(const AbstractPanel* activePanel);
    // The four player-stat items together.
    void ShowPlayerStats(bool show);

private:
    Engine::Ref<Engine::GameObject> menuPanel;
    Engine::Ref<Engine::GameObject> panels;
    // The scene's player model, taken when created; it lives as long as the scene.
    Player::PlayerModel* player = nullptr;
};

}  // namespace App::GUI
