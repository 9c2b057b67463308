#pragma once

#include "foundation/classification/GunType.h"

namespace App::Combat {

// The ammunition a pick-up carries for one gun: a clip's worth and a reserve.
struct GunLoad {
    GunType gunType = GunType::Unknown;
    int ammo = 0;
    int reserveAmmo = 0;

    GunLoad() = default;
    GunLoad(GunType gunType, int ammo, int reserveAmmo) : gunType(gunType), ammo(ammo), reserveAmmo(reserveAmmo) {}

    int GetTotalAmmo() const { return ammo + reserveAmmo; }
};

}  // namespace App::Combat
