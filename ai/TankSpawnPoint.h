#pragma once

#include <glm/glm.hpp>

#include "ai/SpawnPoint.h"

namespace App::AI {

// The place of a parked drivable tank. It remembers where its tank was when the far-away remover took it, so
// that it can tell a tank removed at its place (created again when the player returns) from one driven off.
class TankSpawnPoint : public SpawnPoint {
public:
    static constexpr float RearmRadius = 15.0f;

    void SetLostDistant(const glm::vec3& currentPosition) {
        lostDistant = true;
        lostDistantPosition = currentPosition;
    }
    bool LostDistant() const { return lostDistant; }
    glm::vec3 LostDistantPosition() const { return lostDistantPosition; }
    // The tank was removed within the re-arm radius of the point.
    bool LostAtItsPlace() const {
        return lostDistant && glm::distance(Position(), lostDistantPosition) <= RearmRadius;
    }

private:
    bool lostDistant = false;
    glm::vec3 lostDistantPosition{0.0f};
};

}  // namespace App::AI
