#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/EnemyType.h"
#include "foundation/classification/VehicleCategory.h"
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
// a kind of vehicle (cars, trucks, motorbikes while there are few, police motorbikes) and, when the human pools
// have a driver of that kind, asks the traffic manager for a free lane position, holding that driver back from
// the pedestrians meanwhile; when one is reported it builds the vehicle there, inactive, puts it on its lane in
// AI mode, only then activates it, so that its start-up sees a connected AI car, and seats a pooled driver in it.
class VehicleSpawner : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 0.7f;
    // After the traffic manager refused a search.
    static constexpr float RefusedCheckInterval = 2.0f;
    static constexpr float RecountInterval = 2.6f;
    static constexpr float FirstCheckDelay = 5.0f;
    static constexpr float FiretruckDelay = 10.0f;
    // A search holds its driver back at most this long: the traffic manager ends a fruitless search without a
    // word, and its ten lane tests take well under a second and a half.
    static constexpr float ReservationTimeout = 5.0f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The template's vehicle, active at the position; none for a none template.
    Engine::GameObject* SpawnVehicle(const glm::vec3& position, const std::shared_ptr<Engine::Template>& prefab);

    // An AI vehicle at the pose, on the lane nearest to it (on none when no road is near), driven by a pooled
    // driver of the vehicle's own kind: an officer for a police car, a paramedic for an ambulance, a civilian
    // otherwise and on any motorbike (a civilian out in the city when that pool is empty). A traffic search
    // running meanwhile keeps its roll and its reservation. None, with a warning, when no driver can be had: a
    // car on a lane with nobody at the wheel would stand in the traffic's way.
    Engine::GameObject* SpawnAIVehicle(const Engine::Template& prefab, const glm::vec3& position,
                                       const glm::quat& rotation);

    // A common car on a random lane, on a segment whose middle lies farther than minimalDistance from origin,
    // damaged to half its health so that its engine burns; it has no driver, stays where it is put and is not
    // despawned by distance. Counted as traffic. None when the roads offer no such place.
    Engine::GameObject* SpawnCarInFire(const glm::vec3& origin, float minimalDistance);

    int VehicleCount() const { return vehicleCount; }
    int BikeCount() const { return bikeCount; }

    // What one traffic spawn asked for: the vehicle, the driver it needs and whether it is a police one.
    struct Roll {
        std::shared_ptr<Engine::Template> prefab;
        VehicleSpawnType type = VehicleSpawnType::Default;
        bool isPolice = false;
    };
    // The row of the roll table for a draw r: cars up to the ambulance bound, the fire truck up to
    // firetruckBound, the garbage truck 15 beyond, then 30 of motorbikes and police motorbikes above. The
    // template is left empty; the category is returned through category.
    static Roll RollFor(float r, float firetruckBound, VehicleCategory& category);
    // The search in progress: the roll that waits for a lane position, while its driver is held back.
    const std::optional<Roll>& PendingRoll() const { return pendingRoll; }

private:
    void Check();
    void Recount();
    void OnSpawnPositionFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment, TrafficRoute* route);
    // Gives the driver back to the pedestrians when the search that held it has ended without a position.
    void ExpireReservation();
    // The vehicle with a driver of the rolled kind, or of the vehicle's own kind when nothing was rolled.
    Engine::GameObject* SpawnVehicleInternal(const Engine::Template& prefab, const glm::vec3& position,
                                             const glm::quat& rotation, RoadSegment* segment, TrafficRoute* route,
                                             std::optional<VehicleSpawnType> rolled, bool isPoliceVehicle);
    // The template's vehicle under the inactive holder, connected to the lane when one is given.
    Engine::GameObject* BuildOnLane(const Engine::Template& prefab, const glm::vec3& position,
                                    const glm::quat& rotation, RoadSegment* segment, TrafficRoute* route);
    // A driver of that kind from its pool, else a civilian out in the city and not in a vehicle, reset; null
    // when there is neither.
    AI::Resetor* TakeDriver(AI::EnemyType type);
    void SeatDriver(Engine::GameObject& vehicle, AI::Resetor& human, VehicleSpawnType type, bool isPoliceVehicle);

    Engine::Ref<TrafficManager> trafficManager;
    Engine::Ref<RoadsContainer> roadsContainer;
    Engine::Ref<AI::EnemyPooler> enemyPooler;
    Engine::Ref<PrefabsManager> prefabs;
    VehicleSpawnScheme scheme;
    // New vehicles are built under this inactive holder, so that they start only once placed.
    Engine::Ref<Engine::Transform> inactiveParent;
    DurationTimer checkTimer, vehicleCountTimer, delayFiretruckTimer;
    // Run while a search holds its driver back.
    DurationTimer reservationTimer;
    int vehicleCount = 0;
    int bikeCount = 0;
    std::optional<Roll> pendingRoll;
};

// The driver a vehicle of that spawn type needs: an officer for police, a paramedic for an ambulance.
AI::EnemyType DriverTypeOf(VehicleSpawnType type);

}  // namespace App::Vehicles
