#pragma once

namespace App {

// The damage type passed to Health::ApplyDamage.
class DamageTypes {
public:
    // No type: kills, damage that names none, and the value after a reset.
    static constexpr int None = 0;
    static constexpr int Punch = 1;
    static constexpr int Shot = 2;
    static constexpr int HitByVehicle = 3;
    static constexpr int Laser = 4;
    static constexpr int Burn = 5;
    static constexpr int GlideCrash = 6;
    static constexpr int Acid = 7;
    static constexpr int FiretruckWater = 8;
    static constexpr int TankSquash = 9;
    static constexpr int Electricity = 10;
    static constexpr int Bite = 11;
};

}  // namespace App
