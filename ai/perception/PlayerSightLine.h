#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Collider;
}
namespace App::Player {
class PlayerModel;
}

namespace App::AI {

// What an NPC's or a war vehicle's line toward the player meets first, told by the scanner classification
// (every vehicle and street vehicle, the player, dogs).
class PlayerSightLine {
public:
    struct Result {
        // The first thing met is the player, a dog or a vehicle; a wall, the ground or another NPC is none.
        bool entity = false;
        bool player = false;
        // The vehicle the player sits in (driver or passenger).
        bool playerVehicle = false;

        // The player himself or the vehicle around him, and not something standing between.
        bool SeesPlayer() const { return player || playerVehicle; }
    };

    static Result Classify(const Engine::Collider* collider, const Player::PlayerModel& player);
    // A line cast from start to end on the mask, triggers ignored.
    static Result Cast(const glm::vec3& start, const glm::vec3& end, const Player::PlayerModel& player, int layerMask);
};

}  // namespace App::AI
