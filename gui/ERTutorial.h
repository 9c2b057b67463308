#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace App::GUI {

// Captions and links of a tutorial screen, set in the scene; read by whatever shows them.
class ERTutorial : public Engine::Behaviour {
public:
    std::vector<std::string> linkText;
    std::vector<std::string> links;
};

}  // namespace App::GUI
