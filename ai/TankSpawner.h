#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "ai/TankSpawnPoint.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Template;
}
namespace App {
class PrefabsManager;
}

namespace App::AI {

// Keeps drivable tanks parked for the player: every 1.9 s, while at most one of its points is on, it switches on
// a point more than 200 m from the player (from a random one onward) with a random catalogue tank, so that no
// vehicle appears before his eyes. The points' switching on and off is raised again here for the minimap.
class TankSpawner : public Engine::Behaviour {
public:
    static constexpr int MaxActivePoints = 2;
    static constexpr float MinActivationDistance = 200.0f;
    static constexpr float CheckInterval = 1.9f;

    // Scene-set.
    std::vector<Engine::Ref<TankSpawnPoint>> points;

    Engine::Event<TankSpawnPoint*> OnActivatePoint;
    Engine::Event<TankSpawnPoint*> OnDeactivatePoint;

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // The template built at the position, for quests and rewards; none without a template.
    Engine::GameObject* SpawnVehicle(const glm::vec3& position, const std::shared_ptr<Engine::Template>& prefab);
    void ActivateRandomPosition();
    int ActivePointCount() const;

protected:
    virtual VehicleCategory GetCategory() const { return VehicleCategory::Tank; }

private:
    bool Activatable(TankSpawnPoint& point);

    Engine::Ref<PrefabsManager> prefabsManager;
    std::shared_ptr<Engine::Template> chosenPrefab;
    DurationTimer checkTimer;
};

}  // namespace App::AI
