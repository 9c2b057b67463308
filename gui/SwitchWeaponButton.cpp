/*
 * Passes a click, bound by name in the constructor, on to the weapon inventory taken from the
 * player model at creation; without an inventory the click does nothing.
 */
#include "gui/SwitchWeaponButton.h"

#include "combat/shooting/WeaponInventory.h"
#include "foundation/services/ServiceLocator.h"
#include "player/PlayerModel.h"

namespace App::GUI {

SwitchWeaponButton::SwitchWeaponButton() { Methods().Add("OnClick", &SwitchWeaponButton::OnClick); }

void SwitchWeaponButton::OnCreate() { weaponInvetory = ServiceLocator::GetPlayerModel().WeaponInventory(); }

void SwitchWeaponButton::OnClick() {
    if (weaponInvetory) weaponInvetory->SwitchGun();
}

}  // namespace App::GUI
