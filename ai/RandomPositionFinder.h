#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace App::AI {

class HumanSpawner;

// Scene service that picks random walk targets for NPC walkers (and the AI riders of street vehicles), with
// the pedestrian spawner's position search so that targets and spawn points follow the same rules.
class RandomPositionFinder : public Engine::Behaviour {
public:
    // Targets lie within the spawner's radius plus this.
    static constexpr float ExtraDistance = 35.0f;

    void OnCreate() override { Init(); }
    // Harmless to repeat: finds the spawner once.
    void Init();
    // A navigation-mesh point around the origin on any area; the zero vector when the search fails.
    glm::vec3 GetRandomTargetPoint(const glm::vec3& origin);

private:
    Engine::Ref<HumanSpawner> humanSpawner;
    bool initialized = false;
};

}  // namespace App::AI
