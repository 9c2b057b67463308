#include "vehicles/parking/DestroyGameObject.h"

#include <glm/glm.hpp>

#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerModel.h"

namespace App::Vehicles {

// A scene without the quality service (the graybox city) uses the safe scheme's distance.
void DestroyGameObject::OnCreate() {
    QualitySchemeManager* quality = ServiceLocator::Get<QualitySchemeManager>(false);
    destroyDistance = (quality ? quality->GetScheme() : QualitySchemes::DefaultScheme()).vehicleSpawn.destroyDistance;
}

void DestroyGameObject::Update() {
    const Engine::Transform* player = ServiceLocator::GetPlayerModel().Transform();
    if (!player || glm::distance(player->Position(), Transform().Position()) <= destroyDistance) return;
    Engine::Destroy(&GameObject());
}

}  // namespace App::Vehicles
