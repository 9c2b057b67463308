/*
 * Gathers the gun models below its object once, at creation, for lookup by gun type and for hiding
 * them together.
 */
#include "combat/guns/FpsWeaponManager.h"

#include "combat/guns/FpsWeapon.h"
#include "platform/core/GameObject.h"

namespace App::Combat {

void FpsWeaponManager::OnCreate() {
    for (FpsWeapon* weapon : GameObject().GetComponentsInChildren<FpsWeapon>(true)) {
        weapons.emplace_back(weapon);
        // The map keeps one model per type, but the list above keeps duplicates too, so hiding
        // reaches them.
        weaponsByType[weapon->type] = weapon;
    }
    HideWeapons();
}

FpsWeapon* FpsWeaponManager::FindWeapon(GunType type) const {
    auto found = weaponsByType.find(type);
    return found == weaponsByType.end() ? nullptr : found->second.Get();
}

void FpsWeaponManager::HideWeapons() {
    for (const Engine::Ref<FpsWeapon>& weapon : weapons)
        if (weapon) weapon->GameObject().SetActive(false);
}

}  // namespace App::Combat
