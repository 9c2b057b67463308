#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

// The tank's on/off switch: while Active the tank takes the player's (or its AI's) control.
class TankManager : public Engine::Behaviour {
public:
    bool Active = false;

    void Activate() { Active = true; }
    void Deactivate() { Active = false; }
};

}  // namespace App::SpecialVehicles
