#pragma once

#include <vector>

#include "gui/AbstractPanel.h"

namespace Engine {
class TouchButton;
}
namespace App::Player {
class PlayerModel;
}
namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
class VehicleSensor;
}  // namespace App::Vehicles

namespace App::GUI {

// The screen of play on foot. When shown it switches on the shared HUD of walking and fighting; each frame it
// offers the vehicle button when the player can get into (or is in) a vehicle, the interaction button
// when the player's sensor holds an interactive object, and the throw button while a throwable is selected.
//
// Not here yet, because what they read is not in the game: the vehicle icons on the vehicle button, the shop
// and garage buttons, the aim button's frame step, and the dog-attack button.
class GamePanel : public AbstractPanel {
public:
    static constexpr float VehicleButtonRefreshInterval = 0.25f;

    // Seconds until the next vehicle-button refresh; kept while the panel is off.
    float updateVehicleButtonTimer = 0.0f;

    PanelType GetPanelType() const override { return PanelType::Game; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshVehicleButton();
    Vehicles::AbstractVehicleDriver* OfferedDriver() const;
    void SetVehicleButtonIcon(const Vehicles::AbstractVehicleDriver* driver);
    void RefreshInteractButton();
    void RefreshGrenadeButton();

    Player::PlayerModel* player = nullptr;
    std::vector<Engine::Ref<Vehicles::AbstractVehicleDriver>> drivers;
    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<Vehicles::VehicleSensor> playerCarSensor;
    Engine::Ref<Engine::TouchButton> vehicleTouchButton;
};

}  // namespace App::GUI
