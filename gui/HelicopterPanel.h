#pragma once

#include "gui/AbstractPanel.h"

namespace App::SpecialVehicles {
class HelicopterDriver;
}

namespace App::GUI {

// The screen of the helicopter's pilot: the map, the crosshair, the stick, the pause and the player's state;
// the vehicle button, which lands, only while a landing is possible.
class HelicopterPanel : public AbstractPanel {
public:
    PanelType GetPanelType() const override { return PanelType::Helicopter; }
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<SpecialVehicles::HelicopterDriver> helicopterDriver;
};

}  // namespace App::GUI
