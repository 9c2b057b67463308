/*
 * Maps a title to its name through a table whose order must follow the enumerator values.
 */
#include "foundation/classification/GameTitle.h"

#include <array>

namespace App {

std::string_view ToString(GameTitle title) {
    static constexpr std::array<std::string_view, 9> names{"Unspecified", "Orvane",   "Kelpit",  "Brambel", "Tessork",
                                                           "Luminelle",   "Vasquine", "Corvalt", "Pellamor"};
    // A negative value turns into a huge index and fails the range check.
    const auto index = static_cast<std::size_t>(title);
    return index < names.size() ? names[index] : std::string_view();
}

}  // namespace App
