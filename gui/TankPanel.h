#pragma once

#include "gui/AbstractPanel.h"
#include "platform/core/Object.h"

namespace App::SpecialVehicles {
class TankDriver;
}

namespace App::GUI {

// The screen of the tank's driver: the vehicle button that gets out, the map, the pause, the crosshair, the pedals
// and the steering, the player's state and the quest; the minigun and rockets buttons only for a tank that
// carries them.
class TankPanel : public AbstractPanel {
public:
    Engine::Ref<Engine::GameObject> minigunButton;
    Engine::Ref<Engine::GameObject> rocketsButton;

    PanelType GetPanelType() const override { return PanelType::Tank; }
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Ref<SpecialVehicles::TankDriver> tankDriver;
};

}  // namespace App::GUI
