#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace App::Vehicles {
class VehicleComponents;
}
namespace App::SpecialVehicles {
class WreckHelper;
}

namespace App::Camera {

class AirplaneCamera;
class ClothesShopCamera;
class DogShopCamera;
class GunShopCamera;
class HelicopterCamera;
class SkateboardCamera;
class TramonCamera;

// The scene's camera rig service: owns the seven camera behaviours and keeps exactly one enabled; the menus
// switch them all off and put the rig back where it stood when the scene started.
class CameraManager : public Engine::Behaviour {
public:
    static constexpr int CameraCount = 7;

    void OnCreate() override;

    // The cameras callers enable directly (the clothes and dog shop buttons).
    Camera::GunShopCamera* GunShop() const { return gunShopCamera.Get(); }
    Camera::ClothesShopCamera* ClothesShop() const { return clothesShopCamera.Get(); }
    Camera::DogShopCamera* DogShop() const { return dogShopCamera.Get(); }
    TramonCamera* FollowCamera() const { return tramonCamera.Get(); }

    // Enables that camera and disables the others; one that is not of the seven disables them all.
    void EnableCamera(const Engine::Behaviour* toEnable);
    void SetPlayerCamera();
    void SetVehicleCamera(Vehicles::VehicleComponents& vehicle);
    void SetWreckCamera(SpecialVehicles::WreckHelper& wreck);
    bool RunningWreckCamera() const;
    void SetTramonCamera();
    void SetMenuCamera();
    void SetGunShopCamera();
    void SetClothesShopCamera();
    void SetDogShopCamera();
    void SetHelicopterCamera(Engine::Transform* cameraTarget);
    void SetSkateboardCamera(Engine::GameObject* skateboard);
    void SetAircraftCamera(Engine::Transform* cameraTarget);

private:
    Engine::Ref<Camera::GunShopCamera> gunShopCamera;
    Engine::Ref<Camera::ClothesShopCamera> clothesShopCamera;
    Engine::Ref<HelicopterCamera> helicopterCamera;
    Engine::Ref<SkateboardCamera> skateboardCamera;
    Engine::Ref<AirplaneCamera> aircraftCamera;
    Engine::Ref<TramonCamera> tramonCamera;
    Engine::Ref<Camera::DogShopCamera> dogShopCamera;
    std::array<Engine::Ref<Engine::Behaviour>, CameraCount> cameras;
    glm::vec3 initialPosition{0.0f};
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace App::Camera
