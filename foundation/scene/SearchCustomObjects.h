#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace App {

// A list of scene objects found by name on the first frame, for screens that need objects they cannot hold
// a reference to.
class SearchCustomObjects : public Engine::Behaviour {
public:
    std::vector<std::string> Find;
    // One entry per name, in order: the active object of that name, or none.
    std::vector<Engine::Ref<Engine::GameObject>> FindObjects;

    void Start() override;
};

}  // namespace App
