#pragma once

#include <glm/glm.hpp>

#include "ai/perception/AIScanner.h"

namespace App::Player {
class PlayerModel;
}

namespace App::AI {

// Sight queries of the war vehicles' AI (the enemy tank and mech).
class AIUtils {
public:
    // Layers "Default", "Player", "Enemy", "Impact", "Climbable" and "Ground": what a person's eyes meet too.
    static constexpr int Mask = AIScanner::LineMask;
    static constexpr float CastRadius = 0.2f;

    // A sphere cast from the origin toward the player raised by verticalOffset, up to distance: true when the
    // nearest thing it meets is the player or the vehicle he sits in (then vehicleHit). A parked car, a
    // bicycle or a dog between them hides him, as a wall does.
    static bool CanSeePlayer(const glm::vec3& origin, const Player::PlayerModel& player, float distance,
                             float verticalOffset, bool& vehicleHit);
};

}  // namespace App::AI
