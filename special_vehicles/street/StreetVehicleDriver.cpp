#include "special_vehicles/street/StreetVehicleDriver.h"

#include "gui/PanelsManager.h"
#include "platform/core/Transform.h"
#include "player/camera/CameraManager.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

void StreetVehicleDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    StreetVehicleModesHelper* modes = vehicled && vehicle ? vehicle->streetVehicleModesHelper.Get() : nullptr;
    if (modes && modes->Mode() == StreetVehicleMode::Free) modes->SetEmptyStanding();
    const bool ridden = vehicled && vehicle && vehicle->driver && vehicle->driver.Get() != &Transform();
    if (ridden && vehicle->KickOffCurrentDriver(true, false)) OnKickOutDriver.Raise();
    const bool wasRiding = running;
    InstantVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
    if (!vehicled) {
        // Off the vehicle, the rider's animator leaves the vehicle's machine.
        if (wasRiding) SetUseVehicleParameter(false);
        if (wasRiding && isPlayer) ShowOnFootView();
        return;
    }
    if (!vehicle) return;
    if (onlyThrowOutDriver) {
        InstantVehicleDriver::SetVehicled(false, nullptr, true);
        return;
    }
    TakeSeat(*vehicle);
}

void StreetVehicleDriver::ShowOnFootView() {
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

void StreetVehicleDriver::TakeSeat(Vehicles::VehicleComponents& vehicle) {
    vehicle.driver = &Transform();
    if (StreetVehicleModesHelper* modes = vehicle.streetVehicleModesHelper.Get()) {
        if (isPlayer)
            modes->SetPlayerState();
        else
            modes->SetAIState();
    }
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) {
            if (GetVehicleType() == VehicleType::Skateboard)
                cameras->SetSkateboardCamera(&vehicle.GameObject());
            else
                cameras->SetVehicleCamera(vehicle);
        }
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Bicycle);
    }
    if (Vehicles::DoorReservator* guard = vehicle.doorReservator.Get()) guard->ReleaseReservation(&Transform());
    OnSeated(vehicle);
}

}  // namespace App::SpecialVehicles
