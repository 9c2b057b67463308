#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {

// Marks a crossing object; it has no behaviour of its own.
class Crossroads : public Engine::Behaviour {};

}  // namespace App::Vehicles
