#pragma once

#include <map>
#include <vector>

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace App::Combat {

class FpsWeapon;

// The scene's first-person gun models, all under it and hidden until the scope view shows one. Without it
// there is no scope view.
class FpsWeaponManager : public Engine::Behaviour {
public:
    void OnCreate() override;

    // The model of that gun type; a later model of the same type replaces an earlier one.
    FpsWeapon* FindWeapon(GunType type) const;
    void HideWeapons();

private:
    std::map<GunType, Engine::Ref<FpsWeapon>> weaponsByType;
    std::vector<Engine::Ref<FpsWeapon>> weapons;
};

}  // namespace App::Combat
