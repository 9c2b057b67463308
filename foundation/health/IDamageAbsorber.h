#pragma once

namespace App {

// Sits beside a Health and takes part of every hit that reaches the hit points (the character's armor).
// Health stays free of the armor's own rules and its save: it only asks what is left of the damage.
class IDamageAbsorber {
public:
    virtual ~IDamageAbsorber() = default;
    // What of the damage gets through to the hit points.
    virtual float AbsorbDamage(float damage) = 0;
};

}  // namespace App
