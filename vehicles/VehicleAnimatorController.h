#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {

class IVehicleAnimator;

// Turns and steers the wheel meshes only while the vehicle is near the camera: farther away nobody sees them.
class VehicleAnimatorController : public Engine::Behaviour {
public:
    float minimalDistance = 20.0f;

    void OnCreate() override;
    // Late, so that the wheels follow the physics and the steering of this frame.
    void LateUpdate() override;

private:
    Engine::Ref<IVehicleAnimator> vehicleAnimator;
    Engine::Ref<Engine::Transform> mainCamera;
};

}  // namespace App::Vehicles
