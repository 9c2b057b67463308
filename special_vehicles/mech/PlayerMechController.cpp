/*
 * Passes the driver's input on to the mech on each Update, provided that both components were
 * found and the manager reports itself active.
 */
#include "special_vehicles/mech/PlayerMechController.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/ui/touch/TouchControls.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/mech/MechController.h"

namespace App::SpecialVehicles {

void PlayerMechController::OnCreate() {
    controller = CustomKestruneExtensions::GetComponentSafe<MechController>(*this);
    manager = CustomKestruneExtensions::GetComponentSafe<MechManager>(*this);
}

void PlayerMechController::Update() {
    MechController* mech = controller.Get();
    // Leaving here also skips Move, so an inactive mech is not even sent a centred stick.
    if (!mech || !manager || !manager->IsActive()) return;
    // The stick itself, not the input layer's keyboard axes: at a desktop the stick follows the movement keys.
    mech->Move(Engine::TouchControls::GetAxis("HorizontalJoystick"), Engine::TouchControls::GetAxis("VerticalJoystick"));
    if (InputUtils::MechFly.IsDown()) mech->ToggleTechnology();
    // Up and down are tested separately: with both held, the mech gets both calls in the same
    // update, up first.
    if (InputUtils::MechFlyUp.IsPressed()) mech->MoveUp();
    if (InputUtils::MechFlyDown.IsPressed()) mech->MoveDown();
}

}  // namespace App::SpecialVehicles
