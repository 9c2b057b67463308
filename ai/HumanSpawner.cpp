#include "ai/HumanSpawner.h"

#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace App::AI {

namespace {
struct QualityRow {
    int maxHumanCount;
    int maxDistance;
};
// By the saved graphics quality 0 to 3; any other value keeps 10 humans and radius 0.
constexpr QualityRow QualityTable[] = {{4, 25}, {7, 40}, {10, 50}, {15, 60}};
}  // namespace

void HumanSpawner::Init() {
    if (initialized) return;
    initialized = true;
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) playerTransform = &player->Transform();
    auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>();
    if (!saves) return;
    const float quality = saves->SettingsSave().graphicQuality;
    for (int level = 0; level < static_cast<int>(std::size(QualityTable)); ++level) {
        if (quality != static_cast<float>(level)) continue;
        maxHumanCount = QualityTable[level].maxHumanCount;
        maxDistance = QualityTable[level].maxDistance;
    }
}

bool HumanSpawner::TryFindPosition(glm::vec3& position, const glm::vec3* origin, int areaMask,
                                   float maxDistanceExtra, bool useMinimalDistance, bool skipCollisionTest) {
    Init();
    position = glm::vec3(0.0f);
    if (!origin && !playerTransform) return false;
    const glm::vec3 centre = origin ? *origin : playerTransform->Position();
    const float radius = static_cast<float>(maxDistance) + maxDistanceExtra;
    const auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    for (int attempt = 0; attempt < SamplingAttempts; ++attempt) {
        Engine::NavMeshHit hit;
        if (!navigation.SamplePosition(centre + Engine::Random::InsideUnitSphere() * radius, hit, radius, areaMask))
            continue;
        if (useMinimalDistance && glm::distance(hit.position, centre) < MinimalDistanceShare * radius) continue;
        if (!skipCollisionTest && Occupied(hit.position)) continue;
        position = hit.position;
        return true;
    }
    return false;
}

bool HumanSpawner::Occupied(const glm::vec3& point) const {
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(point, CollisionTestRadius)) {
        const Engine::GameObject& object = collider->GameObject();
        if (object.CompareTag(Tags::Enemy) || object.CompareTag(Tags::Vehicle)) return true;
    }
    return false;
}

}  // namespace App::AI
