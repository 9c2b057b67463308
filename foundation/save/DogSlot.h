#pragma once

#include <cstdint>

namespace App::Dogs {

// The player's three dog slots; a dog's saved slot is this value. The dogs' namespace, kept here so that the
// dog save entity can store it.
enum class DogSlot : std::int32_t {
    None = 0,
    Primary = 1,
    Secondary = 2,
    Tertiary = 3,
};

}  // namespace App::Dogs
