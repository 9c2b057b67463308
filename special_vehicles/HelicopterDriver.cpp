/*
 * Seats the pilot without any boarding and leaves the flight to the helicopter's manager: Activate
 * marks it active, and Update restores the player's view once the ride has ended.
 */
#include "special_vehicles/HelicopterDriver.h"

#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "player/camera/CameraManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool HelicopterDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    manager = vehicle.GetComponent<HelicopterManager>();
    // Fails before anything is moved or recorded, so the character keeps his place.
    if (!manager) return false;
    // No walk to a door and no boarding animation: the pilot is in his seat at once.
    moveTowardVehicleHandle = false;
    if (const Engine::Transform* seat = vehicle.sitPoint.Get())
        Transform().SetPositionAndRotation(seat->Position(), seat->Rotation());
    vehicle.driver = &Transform();
    manager->active = true;
    if (isPlayer) {
        if (Camera::CameraManager* cameras = Cameras()) cameras->SetHelicopterCamera(vehicle.cameraTarget.Get());
        if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Helicopter);
    }
    return true;
}

void HelicopterDriver::Update() {
    const bool wasFlying = running;
    ManagedVehicleDriver::Update();
    // The base step may end the ride, so only a change from running to not running restores the
    // view, once per flight.
    if (!wasFlying || running || !isPlayer) return;
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

bool HelicopterDriver::ManagerActive() const { return manager && manager->active; }

bool HelicopterDriver::CanLand() const { return manager && manager->CanLand(); }

void HelicopterDriver::Stop() {
    // A refused landing leaves the pilot flying; CanLand also covers a missing manager.
    if (CanLand()) manager->Land();
}

}  // namespace App::SpecialVehicles
