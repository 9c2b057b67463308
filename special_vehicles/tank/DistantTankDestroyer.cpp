/*
 * Removes a tank once the player is farther away than DestroyDistance and reports the tank's last
 * position to its spawn point, if it has one. The player is looked up once, in Start; if none is
 * found then, Update does nothing.
 */
#include "special_vehicles/tank/DistantTankDestroyer.h"

#include <glm/glm.hpp>

#include "ai/TankSpawnPoint.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace App::Vehicles::Tank {

AI::TankSpawnPoint* DistantTankDestroyer::SpawnPoint() const { return spawnPoint.Get(); }

void DistantTankDestroyer::SetSpawnPoint(AI::TankSpawnPoint* value) { spawnPoint = value; }

void DistantTankDestroyer::Start() {
    if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = &found->Transform();
}

void DistantTankDestroyer::Update() {
    if (!player) return;
    const glm::vec3 position = Transform().Position();
    // A tank at exactly DestroyDistance stays.
    if (glm::distance(player->Position(), position) <= DestroyDistance) return;
    Engine::Destroy(&GameObject());
    if (spawnPoint) spawnPoint->SetLostDistant(position);
    // Gone at the end of the frame: the point is told once.
    SetEnabled(false);
}

}  // namespace App::Vehicles::Tank
