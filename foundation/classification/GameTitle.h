#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// The build title. Its name is part of the save root for some titles, so the names are fixed.
enum class GameTitle : std::int32_t {
    Unspecified = 0,
    Orvane = 1,
    Kelpit = 2,
    Brambel = 3,
    Tessork = 4,
    Luminelle = 5,
    Vasquine = 6,
    Corvalt = 7,
    Pellamor = 8,
};

// The enumerator's name ("Vasquine"); empty for a value outside the list.
std::string_view ToString(GameTitle title);

}  // namespace App
