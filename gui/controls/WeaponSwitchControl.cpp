/*
 * Connects two optional buttons to one weapon controller and rewrites the name label after each
 * switch. SetController decides whether the object is active and fills in the first name; until it
 * supplies a controller, a click returns early.
 */
#include "gui/controls/WeaponSwitchControl.h"

#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace App::GUI::Controls {

void WeaponSwitchControl::OnCreate() {
    if (buttonNext) buttonNext->OnClick.Add(this, [this] { SwitchWeapon(true); });
    if (buttonPrev) buttonPrev->OnClick.Add(this, [this] { SwitchWeapon(false); });
}

// The click handlers capture this, so they are removed by owner before the control goes away;
// otherwise a button that outlives it would call into a destroyed object.
void WeaponSwitchControl::OnDestroy() {
    if (buttonNext) buttonNext->OnClick.RemoveOwner(this);
    if (buttonPrev) buttonPrev->OnClick.RemoveOwner(this);
}

void WeaponSwitchControl::SetController(Combat::WeaponController* value) {
    controller = value;
    GameObject().SetActive(value != nullptr);
    if (value) UpdateWeaponName();
}

void WeaponSwitchControl::SwitchWeapon(bool nextWeapon) {
    Combat::WeaponController* weapons = controller.Get();
    if (!weapons) return;
    if (nextWeapon)
        weapons->SwitchWeapon();
    else
        weapons->SwitchToPreviousWeapon();
    UpdateWeaponName();
}

void WeaponSwitchControl::UpdateWeaponName() {
    // With no controller or no current weapon the label keeps its previous text.
    const Combat::IWeapon* weapon = controller ? controller->GetCurrentWeapon() : nullptr;
    if (textWeapon && weapon) textWeapon->SetText(weapon->GetGunName());
}

}  // namespace App::GUI::Controls
