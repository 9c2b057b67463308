#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App::AI {

// The pedestrian service of the game scene. For now it holds what the walkers' random targets need: the
// quality-dependent spawn radius and the search for a free point of the navigation mesh around a centre.
// Placing pedestrians from the pools is not built yet; the city places its few pedestrians itself.
class HumanSpawner : public Engine::Behaviour {
public:
    static constexpr int SamplingAttempts = 8;
    // A point with a collider tagged "Enemy" or "Vehicle" this close is taken.
    static constexpr float CollisionTestRadius = 10.0f;
    static constexpr float MinimalDistanceShare = 0.7f;

    void OnCreate() override { Init(); }
    // Once only: finds the player and applies the saved graphics quality's count and radius.
    void Init();

    // A point of the navigation mesh (areas of areaMask) near the origin, the player when origin is null,
    // within the spawn radius plus maxDistanceExtra. False, with the zero vector, after 8 failed attempts.
    bool TryFindPosition(glm::vec3& position, const glm::vec3* origin, int areaMask, float maxDistanceExtra,
                         bool useMinimalDistance, bool skipCollisionTest);

    int MaxHumanCount() const { return maxHumanCount; }
    int MaxDistance() const { return maxDistance; }

private:
    bool Occupied(const glm::vec3& point) const;

    int maxHumanCount = 10;
    int maxDistance = 0;
    Engine::Ref<Engine::Transform> playerTransform;
    bool initialized = false;
};

}  // namespace App::AI
