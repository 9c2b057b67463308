#pragma once

#include <optional>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace Engine {

// Keys by the names their enumerators are spelled with ("A", "Alpha1", "LeftArrow", "Mouse0", "None"), so
// that data (input tables, key bindings) can name them.
class KeyCodeNames {
public:
    // Throws std::invalid_argument for a value outside the enumeration (Count included).
    static std::string_view Name(KeyCode key);
    // Nothing for a name that no key has; names are case-sensitive.
    static std::optional<KeyCode> Find(std::string_view name);
};

}  // namespace Engine
