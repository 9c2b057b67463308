#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace App::AI {

// Marks a place where something is put into the scene; its own transform gives the place and the facing.
class SpawnPoint : public Engine::Behaviour {
public:
    glm::vec3 Position() const { return Transform().Position(); }
};

}  // namespace App::AI
