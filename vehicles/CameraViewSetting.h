#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace Engine {
class Transform;
}

namespace App::Vehicles {

// How the follow camera frames a vehicle: distance behind it and height of the orbit point above it. The
// views and the angle are authored with it; the follow camera reads only the distance and the height.
struct CameraViewSetting {
    std::vector<Engine::Ref<Engine::Transform>> cameraViews;
    float distance = 5.0f;
    float height = 1.0f;
    float angle = 20.0f;
};

}  // namespace App::Vehicles
