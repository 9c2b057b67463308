/*
 * Finds a gun's name by using its value as a table index: 2 gives Cq16, so the names must stay in
 * enumerator order.
 */
#include "foundation/classification/GunType.h"

#include <array>

namespace App {

std::string_view ToString(GunType type) {
    static constexpr std::array<std::string_view, 15> names{
        "Unknown",  "Pistol",  "Cq16",         "Rpg",        "Revolver", "Carbine", "Qk47",        "Minigun",
        "Shotgun",  "Grenade", "Molotov",      "Flamethrower", "AcidCannon", "Beam", "StickyRocket"};
    // Negative values wrap to a huge index and get the empty name.
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : std::string_view();
}

}  // namespace App
