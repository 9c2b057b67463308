/*
 * Keeps the entries in the order they were added, duplicates of a name included, and refuses only
 * an empty name.
 */
#include "platform/input/InputManagerTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

void InputManagerTable::Add(InputAxisDefinition definition) {
    if (definition.name.empty()) throw std::invalid_argument("An input-manager entry needs a name");
    entries.push_back(std::move(definition));
}

bool InputManagerTable::Has(std::string_view name) const {
    // A linear search with an exact, case-sensitive comparison.
    return std::any_of(entries.begin(), entries.end(), [&](const InputAxisDefinition& d) { return d.name == name; });
}

}  // namespace Engine
