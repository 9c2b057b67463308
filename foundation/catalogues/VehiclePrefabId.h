#pragma once

#include <string>

#include "platform/core/Component.h"

namespace App {

// Sits on every vehicle template and names its entry in the vehicle catalogue, so that a parked vehicle can
// be remembered by id and made again.
class VehiclePrefabId : public Engine::Behaviour {
public:
    std::string tid;
};

}  // namespace App
