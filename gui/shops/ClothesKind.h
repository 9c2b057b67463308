#pragma once

#include <cstdint>

namespace App::GUI {

// The kinds of clothing the wardrobe dresses, stored as their numbers.
enum class ClothesKind : std::int32_t {
    Unsorted = 0,
    Shirt = 1,
    Pants = 2,
    Hat = 3,
    Glasses = 4,
    Mask = 5,
    Face = 6,
    Skin = 7,
    Outfit = 8,
    Scarf = 9,
    Bag = 10,
    Holster = 11,
    Pocket = 12,
};

}  // namespace App::GUI
