#pragma once

#include <any>

#include "gui/AbstractPanel.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine
namespace App::SpecialVehicles {
class AirplaneDriver;
}
namespace App::Vehicles::Airplane {
class AirplaneController;
}

namespace App::GUI {

// The pilot's screen of an airplane: the shared items a pilot needs, the border warning with the seconds left
// (told by the borders checker over the bus), and the reset button while the airplane is stuck.
class AirplanePanel : public AbstractPanel {
public:
    // The reset button of the on-screen controls and the warning's two labels.
    Engine::Ref<Engine::GameObject> buttonReset;
    Engine::Ref<Engine::GameObject> textWarning;
    Engine::Ref<Engine::Label> textCountdown;

    PanelType GetPanelType() const override { return PanelType::Airplane; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float Countdown() const { return countdown; }

private:
    void ShowWarning(bool show);
    void OnBorderEnter(const std::any& sender, const std::any& data);
    void OnBorderLeave(const std::any& sender, const std::any& data);

    Engine::Ref<Vehicles::Airplane::AirplaneController> controller;
    Engine::Ref<SpecialVehicles::AirplaneDriver> driver;
    float countdown = 0.0f;
};

}  // namespace App::GUI
