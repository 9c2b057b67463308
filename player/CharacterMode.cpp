/*
 * Turns a mode into readable text by using its number as a table index.
 */
#include "player/CharacterMode.h"

#include <iterator>

namespace App::Player {

const char* CharacterModeName(CharacterMode mode) {
    // Entries must follow the order of the enum's values; a number outside the table gives
    // "Unknown".
    static constexpr const char* names[] = {
        "Default", "Uncontrolled", "AdvancedFight", "Gun",        "Grenade",    "Glide",
        "Car",     "Bike",         "Bicycle",       "Gyroboard",  "Skateboard", "Helicopter",
        "Tank",    "Climb",        "Rope",          "Fly",        "Mech",       "Airplane",
    };
    const auto index = static_cast<std::int32_t>(mode);
    return index >= 0 && index < static_cast<std::int32_t>(std::size(names)) ? names[index] : "Unknown";
}

}  // namespace App::Player
