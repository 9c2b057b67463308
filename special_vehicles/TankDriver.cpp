/*
 * Seats a driver in a tank, switches it on, and brings him out again when it goes off. The base
 * Update calls Activate on the first frame of a ride, then polls ManagerActive; once that fails,
 * it calls ForgetManager and releases the character. Stop only lowers the flag that this polling
 * reads.
 */
#include "special_vehicles/TankDriver.h"

#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "player/camera/CameraManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool TankDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    // The vehicle's own reference wins, and the component lookup is the fallback. Returning false
    // makes the base Update log an error and end the ride.
    manager = vehicle.tankManager ? vehicle.tankManager.Get() : vehicle.GetComponent<TankManager>();
    if (!manager) return false;
    // No walk to a door and no boarding animation: the driver is in his seat at once.
    moveTowardVehicleHandle = false;
    if (const Engine::Transform* seat = vehicle.sitPoint.Get())
        Transform().SetPositionAndRotation(seat->Position(), seat->Rotation());
    vehicle.driver = &Transform();
    manager->Activate();
    manager->Owner = &GameObject();
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) cameras->SetVehicleCamera(vehicle);
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Tank);
    }
    return true;
}

// The move to the handle has to precede the base Update, which forgets the manager and releases
// the vehicle.
void TankDriver::Update() {
    const bool wasDriving = running;
    // Switched off by Stop: the character steps out at the handle.
    if (running && manager && !manager->Active)
        if (const Vehicles::VehicleComponents* vehicle = Vehicle())
            if (const Engine::Transform* handle = vehicle->handleTrigger.Get()) Transform().SetPosition(handle->Position());
    ManagedVehicleDriver::Update();
    // Passes only on the frame in which the ride ended, so the camera and screen are restored
    // once.
    if (!wasDriving || running || !isPlayer) return;
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

bool TankDriver::ManagerActive() const { return manager && manager->Active; }

void TankDriver::ForgetManager() {
    // Needed after Stop as well, since Stop leaves the controller, turret and guns switched on.
    if (manager) manager->Deactivate();
    manager = nullptr;
}

void TankDriver::Stop() {
    if (manager) manager->Active = false;
    SetUseVehicleParameter(false);
}

// Asks the bound vehicle rather than `manager`, so the answer does not depend on Activate having
// run.
const TankManager* TankDriver::CurrentManager() const {
    const Vehicles::VehicleComponents* vehicle = Vehicle();
    return vehicle ? vehicle->GetComponent<TankManager>() : nullptr;
}

bool TankDriver::HasMinigun() const {
    const TankManager* current = CurrentManager();
    return current && current->HasMinigun;
}

bool TankDriver::HasRockets() const {
    const TankManager* current = CurrentManager();
    return current && current->HasRockets;
}

}  // namespace App::SpecialVehicles
