#pragma once

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace App::Combat {

// The first-person model of one gun, shown in place of the character while aiming through its scope.
class FpsWeapon : public Engine::Behaviour {
public:
    GunType type = GunType::Unknown;
    // The camera's field of view while scoped with this gun, degrees.
    float fieldOfView = 30.0f;
};

}  // namespace App::Combat
