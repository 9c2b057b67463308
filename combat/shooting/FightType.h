#pragma once

#include <cstdint>

namespace App::Combat {

// The player's melee style while no gun is out.
enum class FightType : std::int32_t {
    Unarmed = 0,
    Hammer = 1,
};

}  // namespace App::Combat
