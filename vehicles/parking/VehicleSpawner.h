#pragma once

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/EnemyType.h"
#include "foundation/helpers/DurationTimer.h"
#include "foundation/quality/QualitySchemes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Template;
}
namespace App {
class PrefabsManager;
}
namespace App::AI {
class EnemyPooler;
class Resetor;
}

namespace App::Vehicles {

class RoadSegment;
class RoadsContainer;
class TrafficManager;
class TrafficRoute;

// What kind of traffic vehicle the last roll asked for, and so which driver it needs.
enum class VehicleSpawnType : int { Default = 0, InFire = 1, Police = 2, Ambulance = 3, Firetruck = 4, GarbageTruck = 5 };

// The scene's maker of vehicles: plain ones (no driver, no road) on request, burning cars for the fire-truck
// job, and the AI traffic around the player. Every 0.7 s, while the traffic is below the quality limit, it rolls
// a kind of vehicle and, when the human pools have a driver of that kind, asks the traffic manager for a free
// lane position; when one is reported it builds the vehicle there, inactive, puts it on its lane in AI mode, only
// then activates it, so that its start-up sees a connected AI car, and seats a pooled driver in it.
class VehicleSpawner : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 0.7f;
    // After the traffic manager refused a search.
    static constexpr float RefusedCheckInterval = 2.0f;
    static constexpr float RecountInterval = 2.6f;
    static constexpr float FirstCheckDelay = 5.0f;
    static constexpr float FiretruckDelay = 10.0f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The template's vehicle, active at the position; none for a none template.
    Engine::GameObject* SpawnVehicle(const glm::vec3& position, const std::shared_ptr<Engine::Template>& prefab);

    // An AI vehicle at the pose, on the lane nearest to it (on none when no road is near), driven by a pooled
    // driver of the last roll's kind (a civilian out in the city when that pool is empty). None, with a warning,
    // when no driver can be had: a car on a lane with nobody at the wheel would stand in the traffic's way.
    Engine::GameObject* SpawnAIVehicle(const Engine::Template& prefab, const glm::vec3& position,
                                       const glm::quat& rotation);

    // A common car on a random lane, on a segment whose middle lies farther than minimalDistance from origin,
    // damaged to half its health so that its engine burns; it has no driver, stays where it is put and is not
    // despawned by distance. Counted as traffic. None when the roads offer no such place.
    Engine::GameObject* SpawnCarInFire(const glm::vec3& origin, float minimalDistance);

private:
    void Check();
    // Picks the template and driver kind for a draw of the roll table; false when the row has no template.
    bool Roll(float r, float firetruckBound);
    void Recount();
    void OnSpawnPositionFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment, TrafficRoute* route);
    Engine::GameObject* SpawnVehicleInternal(const Engine::Template& prefab, const glm::vec3& position,
                                             const glm::quat& rotation, RoadSegment* segment, TrafficRoute* route);
    // The template's vehicle under the inactive holder, connected to the lane when one is given.
    Engine::GameObject* BuildOnLane(const Engine::Template& prefab, const glm::vec3& position,
                                    const glm::quat& rotation, RoadSegment* segment, TrafficRoute* route);
    // A driver of the last roll's kind from its pool, else a civilian out in the city and not in a vehicle,
    // reset; null when there is neither.
    AI::Resetor* TakeDriver();
    void SeatDriver(Engine::GameObject& vehicle, AI::Resetor& human) const;
    AI::EnemyType DriverType() const;

    Engine::Ref<TrafficManager> trafficManager;
    Engine::Ref<RoadsContainer> roadsContainer;
    Engine::Ref<AI::EnemyPooler> enemyPooler;
    Engine::Ref<PrefabsManager> prefabs;
    VehicleSpawnScheme scheme;
    // New vehicles are built under this inactive holder, so that they start only once placed.
    Engine::Ref<Engine::Transform> inactiveParent;
    DurationTimer checkTimer, vehicleCountTimer, delayFiretruckTimer;
    int vehicleCount = 0;
    std::shared_ptr<Engine::Template> rolledPrefab;
    VehicleSpawnType vehicleType = VehicleSpawnType::Default;
};

}  // namespace App::Vehicles
