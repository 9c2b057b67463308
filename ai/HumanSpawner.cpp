#include "ai/HumanSpawner.h"

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/classification/Tags.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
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

Resetor* HumanSpawner::Spawn(EnemyType type, const glm::vec3& position, bool isWalking, bool force,
                             const HumanSelector& selector) {
    auto* pools = ServiceLocator::Get<EnemyPooler>();
    if (!pools) return nullptr;
    Resetor* human = pools->Pop(type);
    if (!human && force) human = TakeOver(*pools, type, selector);
    if (!human) return nullptr;
    human->Transform().SetPosition(position);
    human->Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The agent would drag the body back to where it stood before.
    if (auto* agent = human->GetComponent<Engine::NavMeshAgent>()) agent->Warp(position);
    if (auto* freeWalk = human->GetComponentInChildren<FreeWalkAIModule>(true)) freeWalk->SetEnabled(isWalking);
    return human;
}

Resetor* HumanSpawner::TakeOver(EnemyPooler& pools, EnemyType type, const HumanSelector& selector) {
    HumanPooler* pool = pools.GetPooler(type);
    if (!pool) return nullptr;
    std::vector<Resetor*> candidates;
    pool->GetSpawned(candidates);
    if (candidates.empty()) return nullptr;
    Resetor* human = selector ? selector(candidates)
                              : candidates[Engine::Random::Range(0, static_cast<int>(candidates.size()))];
    if (human) human->ResetStates();
    return human;
}

void HumanSpawner::Despawn(Engine::GameObject& human) {
    auto* resetor = human.GetComponent<Resetor>();
    auto* pools = ServiceLocator::Get<EnemyPooler>();
    if (!resetor || !pools) return;
    resetor->ResetStates();
    pools->Push(resetor);
}

bool HumanSpawner::Occupied(const glm::vec3& point) const {
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(point, CollisionTestRadius)) {
        const Engine::GameObject& object = collider->GameObject();
        if (object.CompareTag(Tags::Enemy) || object.CompareTag(Tags::Vehicle)) return true;
    }
    return false;
}

}  // namespace App::AI
