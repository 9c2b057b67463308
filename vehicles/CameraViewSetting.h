#pragma once

namespace App::Vehicles {

// How the follow camera frames a vehicle: distance behind it and height of the orbit point above it.
struct CameraViewSetting {
    float distance = 6.0f;
    float height = 2.0f;
};

}  // namespace App::Vehicles
