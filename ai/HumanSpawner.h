#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "ai/EnemyType.h"
#include "platform/core/Component.h"

namespace App::AI {

class EnemyPooler;
class Resetor;

// The pedestrian service of the game scene: the quality-dependent count and spawn radius, the search for a
// free point of the navigation mesh around a centre, and placing a pooled human on request and taking it
// back. Keeping the streets filled around the player is not built yet.
class HumanSpawner : public Engine::Behaviour {
public:
    // Picks which living human a forced spawn takes over; null for none.
    using HumanSelector = std::function<Resetor*(const std::vector<Resetor*>& candidates)>;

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

    // A pooled human of that kind, reset, at the position (turned to face +Z), wandering when isWalking. With
    // an empty pool and force, one of the living humans of that kind is taken over instead: the selector's
    // choice, or a random one without a selector. Null when nobody can be provided.
    Resetor* Spawn(EnemyType type, const glm::vec3& position, bool isWalking, bool force,
                   const HumanSelector& selector = {});
    // Resets the human and puts it back into its pool, out of the scene.
    void Despawn(Engine::GameObject& human);

    int MaxHumanCount() const { return maxHumanCount; }
    int MaxDistance() const { return maxDistance; }

private:
    bool Occupied(const glm::vec3& point) const;
    Resetor* TakeOver(EnemyPooler& pools, EnemyType type, const HumanSelector& selector);

    int maxHumanCount = 10;
    int maxDistance = 0;
    Engine::Ref<Engine::Transform> playerTransform;
    bool initialized = false;
};

}  // namespace App::AI
