#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Collider;
}
namespace App {
class AirplaneSettingsItem;
class PrefabsManager;
namespace AI {
class SpawnPoint;
}
namespace Player {
class PlayerModel;
}
namespace Vehicles::Airplane {
class AirplaneController;
}
}  // namespace App

namespace App::Spawn {

// The airport's player-flyable airplanes: those parked below the spawner when the scene starts, and those the
// hangar screen buys, placed on the first free spawn point below the spawner. Every few seconds an airplane
// nobody flies is hidden while the player is far, and destroyed farther still when it allows it (a bought one,
// or a parked one whose theft has been reported).
class AirplaneSpawner : public Engine::Behaviour {
public:
    float deactivationDistance = 200.0f;
    float destroyDistance = 400.0f;
    float distanceCheckInterval = 5.0f;

    void OnCreate() override;
    void Update() override;

    // The catalogue rows the hangar lists.
    const std::vector<const AirplaneSettingsItem*>& Settings() const { return settings; }
    // A new airplane of that catalogue id; nothing without a template or a free spawn point.
    void Spawn(std::string_view vehicleID);
    // The first bought airplane of that id back at its spawn pose, unrepaired; a new one when there is none.
    void Respawn(std::string_view id);

    const std::vector<Engine::Ref<Vehicles::Airplane::AirplaneController>>& Spawned() const { return spawned; }
    const std::vector<Engine::Ref<Vehicles::Airplane::AirplaneController>>& AirplanesInDock() const {
        return airplanesInDock;
    }

private:
    using AirplaneList = std::vector<Engine::Ref<Vehicles::Airplane::AirplaneController>>;

    AI::SpawnPoint* FreeSpawnPoint(const Vehicles::Airplane::AirplaneController& airplane);
    void CheckDistances(AirplaneList& airplanes);
    void OnSpawnedDestroyed(Vehicles::Airplane::AirplaneController& airplane);

    int layerMask = 0;
    std::array<Engine::Collider*, 10> colliders{};
    std::vector<Engine::Ref<AI::SpawnPoint>> spawnPoints;
    AirplaneList spawned;
    AirplaneList airplanesInDock;
    std::vector<const AirplaneSettingsItem*> settings;
    Player::PlayerModel* player = nullptr;
    Engine::Ref<PrefabsManager> prefabs;
    DurationTimer distanceCheckTimer;
};

}  // namespace App::Spawn
