#pragma once

#include <string_view>
#include <vector>

#include "platform/input/InputAxisDefinition.h"

namespace Engine {

// The named buttons and axes of the input manager. The engine names none of its own: the application
// supplies them (see InputSystem::SetStartTable).
class InputManagerTable {
public:
    void Add(InputAxisDefinition definition);
    bool Has(std::string_view name) const;
    const std::vector<InputAxisDefinition>& Entries() const { return entries; }

private:
    std::vector<InputAxisDefinition> entries;
};

}  // namespace Engine
