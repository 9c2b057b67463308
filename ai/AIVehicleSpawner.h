#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ai/AIController.h"
#include "ai/NavMeshUtils.h"
#include "foundation/classification/VehicleCategory.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Template;
}
namespace App {
class PrefabsManager;
}
namespace App::Player {
class PlayerModel;
}

namespace App::AI {

// How far from the player an enemy war vehicle arrives.
struct SpawnConfig {
    float MinSpawnDistance = 30.0f;
    float MaxSpawnDistance = 40.0f;
};

// A scene service that sends enemy war vehicles after the player: a copy of a war-vehicle template placed on a
// free point of the navigation mesh in a ring round the player, starting where the camera looks, turned to face
// him and started. It keeps the list of the vehicles it made until their objects go.
//
// Spawned and Despawned carry the vehicle: they are raised for every vehicle this spawner made, whoever asked
// for it, so that the wanted level can tell its own from a quest's.
class AIVehicleSpawner : public Engine::Behaviour {
public:
    static constexpr std::size_t SpawnedCapacity = 8;
    static constexpr float ScanAngle = 10.0f;
    static constexpr float ScanStep = 3.0f;

    SpawnConfig Config;

    Engine::Event<AIController*> Spawned;
    // Raised once per recorded vehicle when its object is destroyed, by DespawnAll or in play.
    Engine::Event<AIController*> Despawned;

    void OnCreate() override { Initialize(); }
    void Update() override { OnUpdate(); }

    // Takes the player and the catalogue and builds the scan round the player from Config.
    void Initialize();
    // A vehicle from a random catalogue template of the spawner's category, placed by the scan; none when the
    // category is empty, its template has no AIController or no place is free.
    AIController* SpawnRandomAI();
    // A started copy of the template's object at the position, or at a place the scan finds when the position is
    // zero; none without a template or a place.
    AIController* Spawn(AIController* templateController, glm::vec3 position);
    // Destroys every recorded vehicle at the end of the frame; each raises Despawned as it goes.
    void DespawnAll();

    std::size_t SpawnedAICount() const { return spawnedAI.size(); }

protected:
    virtual VehicleCategory GetCategory() const = 0;
    virtual void OnInitialized() {}
    virtual void OnUpdate() {}
    // Where the template's copy may arrive: the scan's point, zero when there is none.
    virtual glm::vec3 FindPosition(AIController& templateController, const NavMeshUtils::ScanInput& input);

private:
    // The catalogue hands out recipes; each is built once, unstarted, under a hidden holder, and the vehicles are
    // copies of that object.
    AIController* TemplateController(const std::shared_ptr<Engine::Template>& recipe);
    void OnAIDestroyed(AIController* controller);
    void FacePlayer(Engine::Transform& vehicle) const;

    Player::PlayerModel* player = nullptr;
    Engine::Ref<PrefabsManager> prefabsManager;
    NavMeshUtils::ScanInput scanInput;
    std::vector<Engine::Ref<AIController>> spawnedAI;
    Engine::Ref<Engine::GameObject> templateHolder;
    std::vector<std::pair<std::shared_ptr<Engine::Template>, Engine::Ref<AIController>>> builtTemplates;
};

}  // namespace App::AI
