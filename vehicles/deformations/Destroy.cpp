#include "vehicles/deformations/Destroy.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::Vehicles::Deformations {

void Destroy::Start() {
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) playerTransform = &player->Transform();
    StartRoutine(WatchPlayerDistance());
}

Engine::Routine Destroy::WatchPlayerDistance() {
    while (true) {
        co_await Engine::WaitForSeconds(interval);
        // Without a player nobody can see the part go, nor come back to it: keep it.
        if (!playerTransform) continue;
        playerDistance = glm::distance(Transform().Position(), playerTransform->Position());
        if (playerDistance > static_cast<float>(clearDistance)) {
            GameObject().SetActive(false);
            co_return;
        }
    }
}

}  // namespace App::Vehicles::Deformations
