#pragma once

#include "combat/guns/WeaponBase.h"

namespace App::Combat {

// Straight flight at a constant or growing speed, for a limited life.
class MoverBullet : public WeaponBase {
public:
    void Start() override;
    void FixedUpdate() override;

    // Seconds before the projectile is destroyed.
    int Lifetime() const { return lifetime; }
    void SetLifetime(int value) { lifetime = value; }
    // Metres per second, growing by the multiplier per second up to the maximum.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetSpeedMax(float value) { speedMax = value; }
    void SetSpeedMult(float value) { speedMult = value; }

private:
    int lifetime = 0;
    float speed = 80.0f;
    float speedMax = 80.0f;
    float speedMult = 1.0f;
};

}  // namespace App::Combat
