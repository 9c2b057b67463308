#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Collider;
class Template;
}  // namespace Engine

namespace App {
class PrefabsManager;
}
namespace App::Player {
class PlayerModel;
}

namespace App::Vehicles {

class CarSpawnPoint;
class VehicleSpawner;

// Keeps the city stocked with cars the player can take: every few seconds it places an empty car on each free
// parking spot (its children) near the player, and lets a car go again once the player has stayed away from
// its spot long enough; the distance despawner then removes it.
class EmptyCarSpawner : public Engine::Behaviour {
public:
    enum class CarType : std::int32_t { Common = 0, Taxi = 1, Sport = 2 };
    // Probability is a cumulative threshold: entries sorted by it, the first one at or above a uniform draw
    // wins. Sport 0.1, Taxi 0.3, Common 1 give 10 % sport cars, 20 % taxis and 70 % common cars.
    struct ProbabilityData {
        CarType Type = CarType::Common;
        float Probability = 1.0f;
    };

    float spawnDistance = 200.0f;
    float despawnTime = 60.0f;
    float scanInterval = 2.0f;
    std::vector<ProbabilityData> probability;

    // The services and the player are made after the city, so the set-up waits for the first frame.
    void Start() override;
    void Update() override;

    const std::vector<Engine::Ref<CarSpawnPoint>>& SpawnPoints() const { return spawnPoints; }

private:
    void Scan();
    void TryPlace(CarSpawnPoint& spot, float distance);
    void TryRelease(CarSpawnPoint& spot, float distance);
    bool Occupied(const CarSpawnPoint& spot);
    std::shared_ptr<Engine::Template> RandomTemplate();

    DurationTimer scanTimer;
    Player::PlayerModel* player = nullptr;
    int layerMask = 0;
    Engine::Ref<VehicleSpawner> spawner;
    std::vector<Engine::Ref<CarSpawnPoint>> spawnPoints;
    std::array<Engine::Collider*, 10> colliders{};
    std::vector<ProbabilityData> probabilityList;
    Engine::Ref<PrefabsManager> prefabs;
};

}  // namespace App::Vehicles
