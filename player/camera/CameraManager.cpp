/*
 * Switches the rig between its cameras: each Set method hands its camera what to look at, where it
 * needs that, and passes it to EnableCamera, which turns the others off. Player, vehicle and wreck
 * views share the follow camera and differ only in the target it is given. OnCreate collects the
 * cameras and the starting pose that the menu view returns to.
 */
#include "player/camera/CameraManager.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "player/camera/SpecialCameras.h"
#include "player/camera/TramonCamera.h"
#include "special_vehicles/WreckHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::Camera {

using Extensions = CustomKestruneExtensions;

// The lookups need the cameras to be on this object already; BuildCameraRig adds the manager after
// them and activates the object last.
void CameraManager::OnCreate() {
    gunShopCamera = Extensions::GetComponentSafe<Camera::GunShopCamera>(*this);
    clothesShopCamera = Extensions::GetComponentSafe<Camera::ClothesShopCamera>(*this);
    helicopterCamera = Extensions::GetComponentSafe<HelicopterCamera>(*this);
    skateboardCamera = Extensions::GetComponentSafe<SkateboardCamera>(*this);
    aircraftCamera = Extensions::GetComponentSafe<AirplaneCamera>(*this);
    tramonCamera = Extensions::GetComponentSafe<TramonCamera>(*this);
    dogShopCamera = GetComponent<Camera::DogShopCamera>();
    cameras = {Engine::Ref<Engine::Behaviour>(gunShopCamera.Get()), clothesShopCamera.Get(), helicopterCamera.Get(),
               skateboardCamera.Get(), aircraftCamera.Get(), tramonCamera.Get(), dogShopCamera.Get()};
    initialPosition = Transform().Position();
    initialRotation = Transform().Rotation();
}

// Compares by address and skips empty slots. Null matches no camera, so a Set method whose camera
// is missing turns all the others off.
void CameraManager::EnableCamera(const Engine::Behaviour* toEnable) {
    for (auto& camera : cameras)
        if (camera) camera->SetEnabled(camera.Get() == toEnable);
}

void CameraManager::SetPlayerCamera() {
    EnableCamera(tramonCamera.Get());
    if (tramonCamera) tramonCamera->ClearVehicle();
}

void CameraManager::SetVehicleCamera(Vehicles::VehicleComponents& vehicle) {
    EnableCamera(tramonCamera.Get());
    if (tramonCamera) tramonCamera->SetVehicle(vehicle);
}

// Only retargets the follow camera without enabling it, so the wreck is seen only while that
// camera is the active one.
void CameraManager::SetWreckCamera(SpecialVehicles::WreckHelper& wreck) {
    if (tramonCamera) tramonCamera->SetWreck(wreck);
}

bool CameraManager::RunningWreckCamera() const { return tramonCamera && tramonCamera->TargetingWreck(); }

void CameraManager::SetTramonCamera() { EnableCamera(tramonCamera.Get()); }

void CameraManager::SetMenuCamera() {
    // A chase camera left enabled would pull the rig off the restored pose at its next physics
    // step.
    EnableCamera(nullptr);
    Transform().SetPositionAndRotation(initialPosition, initialRotation);
}

void CameraManager::SetGunShopCamera() { EnableCamera(gunShopCamera.Get()); }
void CameraManager::SetClothesShopCamera() { EnableCamera(clothesShopCamera.Get()); }
void CameraManager::SetDogShopCamera() { EnableCamera(dogShopCamera.Get()); }

void CameraManager::SetHelicopterCamera(Engine::Transform* cameraTarget) {
    // The target is set before enabling, so the camera does not start out chasing the one from its
    // last use.
    if (helicopterCamera) helicopterCamera->targetPosition = cameraTarget;
    EnableCamera(helicopterCamera.Get());
}

void CameraManager::SetSkateboardCamera(Engine::GameObject* skateboard) {
    if (skateboardCamera) skateboardCamera->ConnectSkateboard(skateboard);
    EnableCamera(skateboardCamera.Get());
}

void CameraManager::SetAircraftCamera(Engine::Transform* cameraTarget) {
    if (aircraftCamera) aircraftCamera->Target = cameraTarget;
    EnableCamera(aircraftCamera.Get());
}

}  // namespace App::Camera
