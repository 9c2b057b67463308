#pragma once

#include <memory>
#include <vector>

#include "gui/AbstractPanel.h"

namespace Engine {
class Sprite;
class TouchButton;
}  // namespace Engine

namespace App::SpecialVehicles {
class MechController;
class MechDriver;
}  // namespace App::SpecialVehicles

namespace App::GUI {

namespace Controls {
class WeaponSwitchControl;
}

// The screen of the mech's driver: the vehicle button that gets out, the map, the pause, the crosshair, the
// stick and the hit indicator; the technology button pictured for what the mech's add-on does (flying or
// transforming), the fly up and down buttons only while it flies, and one weapon switch per weapon controller
// of the mech.
class MechPanel : public AbstractPanel {
public:
    Engine::Ref<Engine::GameObject> buttonFlyUp;
    Engine::Ref<Engine::GameObject> buttonFlyDown;
    Engine::Ref<Engine::TouchButton> buttonTechnology;
    std::shared_ptr<Engine::Sprite> ImageFly;
    std::shared_ptr<Engine::Sprite> ImageTransform;

    PanelType GetPanelType() const override { return PanelType::Mech; }
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    SpecialVehicles::MechDriver* Driver() const { return driver.Get(); }

private:
    void BindWeaponControls();
    void PictureTechnology();
    void ShowFlyButtons(bool show);

    Engine::Ref<SpecialVehicles::MechDriver> driver;
    std::vector<Engine::Ref<Controls::WeaponSwitchControl>> weaponControls;
    Engine::Ref<SpecialVehicles::MechController> mechController;
};

}  // namespace App::GUI
