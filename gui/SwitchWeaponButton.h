#pragma once

#include "platform/core/Component.h"

namespace App::Combat {
class WeaponInventory;
}

namespace App::GUI {

// The HUD's gun switch: "OnClick" by name takes the next owned gun.
class SwitchWeaponButton : public Engine::Behaviour {
public:
    SwitchWeaponButton();
    void OnCreate() override;
    void OnClick();

private:
    Engine::Ref<Combat::WeaponInventory> weaponInvetory;
};

}  // namespace App::GUI
