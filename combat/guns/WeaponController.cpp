/*
 * Keeps an ordered set of weapons found below its object and passes trigger pulls to the one at
 * the current index. Creation fills the list, Start hands out settings, and each Update marks the
 * current launcher as active and the rest as inactive. An index change therefore reaches the
 * launchers at the next Update, while object visibility changes only through
 * ActivateCurrentWeapon.
 */
#include "combat/guns/WeaponController.h"

#include <typeinfo>

#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponLauncher.h"
#include "platform/core/GameObject.h"

namespace App::Combat {
namespace {

// Only plain launchers take the controller's settings; other weapons keep their own.
WeaponLauncher* ExactLauncher(IWeapon* weapon) {
    // A dynamic_cast would let derived launchers through as well; equal type ids do not.
    return weapon && typeid(*weapon) == typeid(WeaponLauncher) ? static_cast<WeaponLauncher*>(weapon) : nullptr;
}

}  // namespace

void WeaponController::OnCreate() {
    auto found = GetComponentsInChildren<IWeapon>(true);
    // With nothing found, a list set from outside stays in place.
    if (found.empty()) return;
    weaponLists.clear();
    for (IWeapon* weapon : found) {
        weaponLists.emplace_back(weapon);
        if (auto* launcher = ExactLauncher(weapon)) launcher->SetTargetTag(targetTag);
    }
}

void WeaponController::Start() {
    for (auto& slot : weaponLists)
        if (auto* launcher = dynamic_cast<WeaponLauncher*>(slot.Get())) {
            launcher->SetTargetTag(targetTag);
            launcher->SetShowCrosshair(showCrosshair);
        }
    ActivateCurrentWeapon();
}

void WeaponController::Update() {
    for (auto& slot : weaponLists)
        if (auto* launcher = dynamic_cast<WeaponLauncher*>(slot.Get())) launcher->SetOnActive(false);
    if (auto* current = dynamic_cast<WeaponLauncher*>(GetCurrentWeapon())) current->SetOnActive(true);
}

IWeapon* WeaponController::WeaponAt(int index) const {
    // The index can be out of range: past the end after LaunchWeapon(index), or -1 after stepping
    // back in an empty list.
    if (index < 0 || index >= static_cast<int>(weaponLists.size())) return nullptr;
    return weaponLists[static_cast<std::size_t>(index)].Get();
}

IWeapon* WeaponController::GetCurrentWeapon() const { return WeaponAt(currentWeapon); }

void WeaponController::LaunchWeapon() {
    if (auto* weapon = GetCurrentWeapon()) weapon->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    currentWeapon = index;
    if (auto* weapon = WeaponAt(index)) weapon->Shoot();
}

void WeaponController::SwitchWeapon() {
    ++currentWeapon;
    // With three weapons, index 2 steps to 3 and wraps to 0.
    if (currentWeapon >= static_cast<int>(weaponLists.size())) currentWeapon = 0;
    ActivateCurrentWeapon();
}

void WeaponController::SwitchToPreviousWeapon() {
    --currentWeapon;
    if (currentWeapon < 0) currentWeapon = static_cast<int>(weaponLists.size()) - 1;
    ActivateCurrentWeapon();
}

void WeaponController::ActivateCurrentWeapon() {
    if (!handleWeaponActivation) return;
    for (int i = 0; i < static_cast<int>(weaponLists.size()); ++i)
        if (auto* weapon = WeaponAt(i)) weapon->GetGameObject().SetActive(i == currentWeapon);
}

}  // namespace App::Combat
