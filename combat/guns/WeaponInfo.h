#pragma once

#include <memory>

#include "foundation/classification/GunType.h"
#include "platform/core/Component.h"

namespace Engine {
class Texture;
}

namespace App::Combat {

// Names the gun type of a gun or throwable template and its icon on the HUD.
class WeaponInfo : public Engine::Behaviour {
public:
    GunType gunType = GunType::Unknown;
    std::shared_ptr<Engine::Texture> icon;
};

}  // namespace App::Combat
