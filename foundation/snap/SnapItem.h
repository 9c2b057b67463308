#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Valkord::Respawning::Snap {

// One object's local placement in the arrangement numbered index. A value left unset is all zero, the
// rotation too, so that "nothing found" reads as such.
struct SnapItem {
    int index = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Valkord::Respawning::Snap
