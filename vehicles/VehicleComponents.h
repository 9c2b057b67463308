#pragma once

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"
#include "vehicles/CameraViewSetting.h"

namespace App::Vehicles {

// The hub on the root of every drivable vehicle: what kind it is, who sits in the driver's seat and where its
// main door handle is.
class VehicleComponents : public Engine::Behaviour {
public:
    VehicleType type = VehicleType::Car;
    Engine::Ref<Engine::Transform> driver;
    Engine::Ref<Engine::Transform> handleTrigger;
    CameraViewSetting cameraViewSetting;
};

}  // namespace App::Vehicles
