#include "special_vehicles/AirplaneDriver.h"

#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "player/camera/CameraManager.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool AirplaneDriver::Runnable(bool useTargetTrigger) const {
    if (!OwnedVehicleDriver::Runnable(useTargetTrigger)) return false;
    const Vehicles::VehicleComponents* touched = GetTriggeredVehicle();
    return touched && touched->type == VehicleType::Airplane;
}

bool AirplaneDriver::Activate(Vehicles::VehicleComponents& vehicle) {
    if (!OwnedVehicleDriver::Activate(vehicle)) return false;
    moveTowardVehicleHandle = false;
    if (const Engine::Transform* seat = vehicle.sitPoint.Get())
        Transform().SetPositionAndRotation(seat->Position(), seat->Rotation());
    vehicle.driver = &Transform();
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetAircraftCamera(vehicle.cameraTarget.Get());
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Airplane);
    return true;
}

void AirplaneDriver::Update() {
    const bool wasFlying = running;
    // Switched off by Stop: the character steps out at the handle, in mid-air too, and falls from there.
    if (running && Manager() && !ManagerActive())
        if (const Vehicles::VehicleComponents* vehicle = Vehicle())
            if (const Engine::Transform* handle = vehicle->handleTrigger.Get()) Transform().SetPosition(handle->Position());
    OwnedVehicleDriver::Update();
    if (!wasFlying || running || !isPlayer) return;
    if (Camera::CameraManager* cameras = Cameras()) cameras->SetPlayerCamera();
    if (GUI::PanelsManager* panels = Panels()) panels->ShowPanel(GUI::PanelType::Game);
}

void AirplaneDriver::ForgetManager() {
    // A kick-out or a reset lets the character go without Stop: the airplane must not fly on without him.
    if (OwnedVehicleManager* manager = Manager()) manager->Deactivate();
    OwnedVehicleDriver::ForgetManager();
}

void AirplaneDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    OwnedVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
    // The airplane left is the one remembered, also when the release names none.
    Vehicles::VehicleComponents* airplane = vehicle ? vehicle : Vehicle();
    ServiceLocator::SendMessage(vehicled ? MessageID::Airplane::Enter : MessageID::Airplane::Leave,
                                static_cast<Vehicles::AbstractVehicleDriver*>(this), airplane);
}

}  // namespace App::SpecialVehicles
