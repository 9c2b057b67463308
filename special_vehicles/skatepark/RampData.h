#pragma once

#include <glm/glm.hpp>

namespace App::SpecialVehicles {

// The geometry of one kind of ramp piece, in the piece's own frame; shared by every piece of that kind.
struct RampData {
    // Outward normal of the vertical part at the coping; zero on a ramp without a vertical part.
    glm::vec3 vertNormal{0.0f};
    // A point of the coping.
    glm::vec3 copingPosition{0.0f};
    // Height where the vertical part begins.
    float minVertY = 0.0f;
    bool isCorner = false;
    // Authoring aid: the editor draws the vert start and normal. Nothing in the game reads it.
    bool drawGizmo = false;
};

}  // namespace App::SpecialVehicles
