#pragma once

#include <string_view>
#include <vector>

#include "platform/input/InputAxisDefinition.h"

namespace Engine {

// The named buttons and axes of the input manager.
class InputManagerTable {
public:
    // The game's table: every button and axis name the game reads, bound to keys and the mouse.
    static InputManagerTable Default();

    void Add(InputAxisDefinition definition);
    bool Has(std::string_view name) const;
    const std::vector<InputAxisDefinition>& Entries() const { return entries; }

private:
    std::vector<InputAxisDefinition> entries;
};

}  // namespace Engine
