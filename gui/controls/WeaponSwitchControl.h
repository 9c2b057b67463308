#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App::Combat {
class WeaponController;
}

namespace App::GUI::Controls {

// Cycles the weapons of one vehicle weapon controller with its previous and next buttons and names the current
// one. It shows only while it has a controller, so a screen with more of them than its vehicle has weapon
// controllers hides the rest.
class WeaponSwitchControl : public Engine::Behaviour {
public:
    // Each optional.
    Engine::Ref<Engine::Label> textWeapon;
    Engine::Ref<Engine::Button> buttonNext;
    Engine::Ref<Engine::Button> buttonPrev;

    void OnCreate() override;
    void OnDestroy() override;

    Combat::WeaponController* Controller() const { return controller.Get(); }
    // Null hides the control.
    void SetController(Combat::WeaponController* value);
    void SwitchWeapon(bool nextWeapon);
    void UpdateWeaponName();

private:
    Engine::Ref<Combat::WeaponController> controller;
};

}  // namespace App::GUI::Controls
