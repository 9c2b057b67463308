#include "ai/helicopter/EnemyExplosion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace App::AI {

void EnemyExplosion::Explode() {
    // Detached first, so that it outlives the vehicle it was part of.
    if (Engine::GameObject* burned = burnedObject.Get()) {
        burned->Transform().SetParent(nullptr);
        burned->SetActive(true);
    }
    Engine::World::Current().Destroy(&GameObject());
}

}  // namespace App::AI
