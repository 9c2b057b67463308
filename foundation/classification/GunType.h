#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// The guns. Saved guns are keyed by these names, so they are fixed.
enum class GunType : std::int32_t {
    Unknown = 0,
    Pistol = 1,
    Cq16 = 2,
    Rpg = 3,
    Revolver = 4,
    Carbine = 5,
    Qk47 = 6,
    Minigun = 7,
    Shotgun = 8,
    Grenade = 9,
    Molotov = 10,
    Flamethrower = 11,
    AcidCannon = 12,
    Beam = 13,
    StickyRocket = 14,
};

// The enumerator's name ("Cq16"); empty for a value outside the list.
std::string_view ToString(GunType type);

}  // namespace App
