#include "ai/RandomPositionFinder.h"

#include "ai/HumanSpawner.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/navigation/NavMeshAreas.h"

namespace App::AI {

void RandomPositionFinder::Init() {
    if (initialized) return;
    initialized = true;
    humanSpawner = ServiceLocator::Get<HumanSpawner>();
}

// Any area and no collision test: a walk target may lie where a pedestrian could not be placed.
glm::vec3 RandomPositionFinder::GetRandomTargetPoint(const glm::vec3& origin) {
    Init();
    glm::vec3 point{0.0f};
    if (humanSpawner)
        humanSpawner->TryFindPosition(point, &origin, Engine::NavMeshAreas::AllAreas, ExtraDistance, false, true);
    return point;
}

}  // namespace App::AI
