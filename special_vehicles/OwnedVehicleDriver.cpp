#include "special_vehicles/OwnedVehicleDriver.h"

#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "player/camera/CameraManager.h"

namespace App::SpecialVehicles {

bool OwnedVehicleDriver::Runnable(bool useTargetTrigger) const {
    if (!ManagedVehicleDriver::Runnable(useTargetTrigger)) return false;
    const Vehicles::VehicleComponents* touched = GetTriggeredVehicle();
    return touched && touched->type == DriverType();
}

bool OwnedVehicleDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    OwnedVehicleManager* found = FindManager(vehicle);
    if (!found) return false;
    manager = found;
    moveTowardVehicleHandle = false;
    if (const Engine::Transform* seat = vehicle.sitPoint.Get())
        Transform().SetPositionAndRotation(seat->Position(), seat->Rotation());
    vehicle.driver = &Transform();
    found->Activate(GameObject());
    if (Camera::CameraManager* cameras = Cameras()) SetSeatedCamera(*cameras, vehicle);
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(seatedPanel);
    return true;
}

void OwnedVehicleDriver::Update() {
    const bool wasSeated = running;
    // Switched off by Stop: the character steps out at the handle, in mid-air too, and falls from there.
    if (running && manager && !ManagerActive())
        if (const Vehicles::VehicleComponents* vehicle = Vehicle())
            if (const Engine::Transform* handle = vehicle->handleTrigger.Get()) Transform().SetPosition(handle->Position());
    ManagedVehicleDriver::Update();
    if (!wasSeated || running || !isPlayer) return;
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

void OwnedVehicleDriver::Stop() {
    if (manager) manager->Deactivate();
    SetUseVehicleParameter(false);
}

void OwnedVehicleDriver::ForgetManager() {
    // A kick-out or a reset lets the character go without Stop: the vehicle must not run on without him.
    if (manager) manager->Deactivate();
    manager = nullptr;
}

}  // namespace App::SpecialVehicles
