#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "ai/EnemyType.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {
class PrefabsManager;
}

namespace App::AI {

class EnemyPooler;
class Resetor;

// The pedestrian service of the game scene. Every 0.4 s, while fewer people than the graphics quality allows
// are out, it takes a civilian (or, one time in six, a police officer) from the pools and puts him on a free
// point of the navigation mesh on a ring around the player, on foot or riding a bicycle, gyroboard or
// skateboard; every 2.3 s it counts again who is out. It never takes anyone back by distance: each human's
// distance despawner does that. Quests and the airfield place and remove their people through Spawn and
// Despawn, and the walkers' random targets come from its position search.
class HumanSpawner : public Engine::Behaviour {
public:
    // Picks which living human a forced spawn takes over; null for none.
    using HumanSelector = std::function<Resetor*(const std::vector<Resetor*>& candidates)>;

    // How a placed pedestrian goes about.
    enum class Ride { OnFoot, Bicycle, Gyroboard, Skateboard };

    static constexpr float CheckInterval = 0.4f;
    static constexpr float RecountInterval = 2.3f;
    static constexpr int SamplingAttempts = 8;
    // A point with a collider tagged "Enemy" or "Vehicle" this close is taken.
    static constexpr float CollisionTestRadius = 10.0f;
    static constexpr float MinimalDistanceShare = 0.7f;
    // Draws below this, of 100, place a police officer.
    static constexpr float PoliceShare = 17.0f;
    // Only the first area of the navigation mesh: the pavements and paths, not the roads.
    static constexpr int PedestrianAreaMask = 1;

    void OnCreate() override { Init(); }
    void Start() override;
    void Update() override;

    // Once only: finds the player and applies the saved graphics quality's count and radius.
    void Init();

    // A point of the navigation mesh (areas of areaMask) near the origin, the player when origin is null,
    // within the spawn radius plus maxDistanceExtra. False, with the zero vector, after 8 failed attempts.
    bool TryFindPosition(glm::vec3& position, const glm::vec3* origin, int areaMask, float maxDistanceExtra,
                         bool useMinimalDistance, bool skipCollisionTest);

    // A pooled human of that kind, reset, at the position (turned to face +Z), on foot, wandering when
    // isWalking. With an empty pool and force, one of the living humans of that kind is taken over instead:
    // the selector's choice, or a random one without a selector. Null when nobody can be provided. Not
    // counted among the pedestrians until the next recount.
    Resetor* Spawn(EnemyType type, const glm::vec3& position, bool isWalking, bool force,
                   const HumanSelector& selector = {});
    // Takes the human off any vehicle he drives (the vehicle is removed, a passenger goes back to the pools),
    // resets him and puts him back into his pool, out of the scene.
    void Despawn(Engine::GameObject& human);

    // The ride for a draw of 0 to 99: 17 chances each of bicycle, gyroboard and skateboard, 49 on foot.
    static Ride RideFor(int draw);

    int MaxHumanCount() const { return maxHumanCount; }
    int MaxDistance() const { return maxDistance; }
    // The pedestrians and riders out at the last recount, plus those placed since.
    int HumanCount() const { return humanCount; }

private:
    void Check();
    void Recount();
    // A pooled human of that kind placed at the position, on foot or riding; null when the pool is empty.
    Resetor* SpawnInternal(EnemyType type, const glm::vec3& position, Ride ride);
    // Seats him on a new street vehicle of the ride's kind; false when there is none to be had.
    bool MountStreetVehicle(Resetor& human, Ride ride);
    static void Place(Resetor& human, const glm::vec3& position);
    // Switches his stroll and his navigation agent on, or both off for a ride.
    static void SetOnFoot(Resetor& human, bool walking);
    EnemyPooler* Pools();
    bool Occupied(const glm::vec3& point) const;
    Resetor* TakeOver(EnemyPooler& pools, EnemyType type, const HumanSelector& selector);

    int maxHumanCount = 10;
    int maxDistance = 0;
    int humanCount = 0;
    DurationTimer checkTimer, humanCountTimer;
    Engine::Ref<Engine::Transform> playerTransform;
    // Looked up on first use: the pools are made after this spawner.
    Engine::Ref<EnemyPooler> enemyPooler;
    // The street vehicles' catalogue, looked up with the first ride.
    Engine::Ref<PrefabsManager> prefabs;
    // Scratch list of a forced spawn's candidates.
    std::vector<Resetor*> spawned;
    bool initialized = false;
};

}  // namespace App::AI
