/*
 * Destroys its own object once the player found at creation is farther away than ClearDistance.
 */
#include "vehicles/garbage/TrashController.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "vehicles/garbage/GarbageSettings.h"

namespace App::Vehicles::Garbage {

void TrashController::OnCreate() {
    if (Engine::GameObject* found = Engine::FindWithTag(Tags::Player)) player = found->GetComponent<Health>();
}

void TrashController::Update() {
    // Without a player the bag stays, as it does at exactly ClearDistance.
    if (player && glm::distance(player->Transform().Position(), Transform().Position()) > GarbageSettings::ClearDistance)
        Engine::Destroy(&GameObject());
}

}  // namespace App::Vehicles::Garbage
