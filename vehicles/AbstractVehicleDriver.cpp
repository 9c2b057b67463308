#include "vehicles/AbstractVehicleDriver.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "player/CharacterControl.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::Vehicles {

void AbstractVehicleDriver::OnCreate() {
    handleSensor = CustomKestruneExtensions::GetComponentSafe<VehicleHandleSensor>(*this);
    characterControl = CustomKestruneExtensions::GetComponentSafe<Player::CharacterControl>(*this);
}

VehicleComponents* AbstractVehicleDriver::TouchedVehicle(bool useTargetTrigger) const {
    if (!handleSensor) return nullptr;
    Engine::Transform* handle = nullptr;
    if (useTargetTrigger)
        handle = handleSensor->TargetTriggered() ? handleSensor->TargetHandle() : nullptr;
    else
        handle = handleSensor->TouchedHandle();
    return handle ? CustomKestruneExtensions::GetComponentInParents<VehicleComponents>(handle->GameObject())
                  : nullptr;
}

bool AbstractVehicleDriver::Runnable(bool useTargetTrigger) const {
    if (Running()) return false;
    const VehicleComponents* touched = TouchedVehicle(useTargetTrigger);
    if (!touched || touched->type != driverType) return false;
    return characterControl && characterControl->Grounded();
}

void AbstractVehicleDriver::Run(bool onlyThrowOutDriver, bool useTargetTrigger, bool isPassenger) {
    if (!Runnable(useTargetTrigger)) return;
    VehicleComponents* touched = TouchedVehicle(useTargetTrigger);
    BeforeRun.Raise();
    vehicle = touched;
    running = true;
    AfterRun.Raise();
}

void AbstractVehicleDriver::Stop() {
    running = false;
    vehicle = nullptr;
}

}  // namespace App::Vehicles
