#pragma once

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace App::Combat {

// A throwable as it shows in the thrower's hand during the wind-up; hidden the rest of the time.
class GrenadeMesh : public Engine::Behaviour {
public:
    GunType grenadeType = GunType::Unknown;
};

}  // namespace App::Combat
