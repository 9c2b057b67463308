#pragma once

#include <vector>

#include "ai/AIController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace App::AI {

// A scene service that sends enemy war vehicles after the player and keeps the list of those it made.
// Spawned and Despawned carry the vehicle, raised for every vehicle it made, whoever asked for it, so that a
// caller can tell its own vehicles from a quest's.
class AIVehicleSpawner : public Engine::Behaviour {
public:
    Engine::Event<AIController*> Spawned;
    // Raised when a recorded vehicle's object is destroyed, by DespawnAll or in play.
    Engine::Event<AIController*> Despawned;

    // A new vehicle near the player, recorded, after Spawned was raised; none when none could be placed.
    AIController* SpawnRandomAI();
    // Destroys every recorded vehicle at the end of the frame; each raises Despawned as it goes.
    void DespawnAll();
    std::size_t SpawnedCount() const { return vehicles.size(); }

protected:
    // Builds and places one vehicle of the spawner's kind. The war-vehicle templates and their placement
    // search are not in the game yet, so the spawners of the city find no place and answer none.
    virtual AIController* MakeVehicle() { return nullptr; }

private:
    void Forget(AIController* vehicle);

    std::vector<Engine::Ref<AIController>> vehicles;
};

// The scene's spawner of enemy mechs.
class AIMechSpawner : public AIVehicleSpawner {};

// The scene's spawner of enemy tanks.
class AITankSpawner : public AIVehicleSpawner {};

}  // namespace App::AI
