#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {

// The engine sound of a car: enabled while somebody drives, disabled (sources stopped and removed) when empty.
class CarAudio : public Engine::Behaviour {};

}  // namespace App::Vehicles
