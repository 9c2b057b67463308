/*
 * Looks up the bike's player controller once at creation and enables it on request; without a
 * controller the request does nothing, and neither step changes the stored mode.
 */
#include "special_vehicles/motorbike/MotorbikeModesHelper.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "special_vehicles/motorbike/PlayerMotorbikeController.h"

namespace App::SpecialVehicles {

void MotorbikeModesHelper::OnCreate() {
    playerMotorbikeController = CustomKestruneExtensions::GetComponentSafe<PlayerMotorbikeController>(*this);
}

void MotorbikeModesHelper::SetPlayerMode() {
    if (PlayerMotorbikeController* control = playerMotorbikeController.Get()) control->SetEnabled(true);
}

}  // namespace App::SpecialVehicles
