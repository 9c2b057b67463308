#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

// Marks the wreck a special vehicle leaves when it explodes; the follow camera watches it for a moment.
class WreckHelper : public Engine::Behaviour {};

}  // namespace App::SpecialVehicles
