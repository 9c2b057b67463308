#pragma once

#include <glm/glm.hpp>

#include "ai/perception/AIScanner.h"

namespace App::Player {
class PlayerModel;
}

namespace App::AI {

// Sight and reach queries of the war vehicles' AI (the enemy tank and mech).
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

    // Where a body at origin can drive toward targetPosition on the humanoid mesh's areaMask: the mesh point
    // nearest the target within maxDistance when a complete path reaches it, the end of the path when only a
    // partial one does. False, with result zero, when no mesh point is near the target or no path leads there.
    static bool GetSafeNavmeshPosition(const glm::vec3& origin, const glm::vec3& targetPosition, int areaMask,
                                       glm::vec3& result, float maxDistance);
};

}  // namespace App::AI
