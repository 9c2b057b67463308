#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Camera {
class CameraManager;
}
namespace App::GUI {
class PanelsManager;
}

namespace App::SpecialVehicles {

// On a tank's wreck: it takes on the live tank's turret pose, and when the player was inside (the follow camera
// anchored on this wreck), gives the camera back to the player after a 1.2 s look at the wreck, with the game
// screen in place of the tank's. It acts once: its first frame without a wreck camera switches it off.
class WreckHelper : public Engine::Behaviour {
public:
    static constexpr float WreckViewTime = 1.2f;

    // The wreck's camera anchor and its turret.
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<Engine::Transform> tankTower;

    void OnCreate() override;
    void Update() override;

    // Copies the live tank's turret rotation, and the rotation of its camera anchor's parent, onto the wreck.
    void FixTankTower(const Engine::Transform* liveCameraTarget, const Engine::Transform* liveTankTower);

private:
    Engine::Ref<Camera::CameraManager> cameraManager;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    DurationTimer playerCameraTimer;
};

}  // namespace App::SpecialVehicles
