#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Rigidbody;
}

namespace App::Vehicles::Tank {

// On a tank's wreck: at its first frame the turret is blown off, up at 15 m/s with a random push sideways and
// along the wreck (up to 5 m/s each), leaves the wreck for good and is gone 12 s later.
class TankTowerDestroyEffect : public Engine::Behaviour {
public:
    static constexpr float UpSpeed = 15.0f;
    static constexpr float MaxSideSpeed = 5.0f;
    static constexpr float TowerLifetime = 12.0f;

    // The wreck's turret.
    Engine::Ref<Engine::Rigidbody> towerRigidbody;

    void Start() override;
};

}  // namespace App::Vehicles::Tank
