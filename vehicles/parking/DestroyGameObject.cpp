#include "vehicles/parking/DestroyGameObject.h"

#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "foundation/health/Health.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerModel.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/garbage/ContainerParameters.h"

namespace App::Vehicles {

namespace {
// A human's base clear distance by the saved graphics quality 0 to 3.
constexpr float HumanClearDistances[] = {70.0f, 92.0f, 141.0f, 151.0f};
}  // namespace

void DestroyGameObject::OnCreate() {
    if (auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>(false)) optimalNum = saves->SettingsSave().graphicQuality;
    if (HumanRules()) {
        health = GetComponent<Health>();
        resetor = GetComponent<AI::Resetor>();
        SetHumanClearDistance();
        return;
    }
    // A scene without the quality service (the graybox city) uses the safe scheme's distance.
    QualitySchemeManager* quality = ServiceLocator::Get<QualitySchemeManager>(false);
    clearDistance = (quality ? quality->GetScheme() : QualitySchemes::DefaultScheme()).vehicleSpawn.destroyDistance;
}

// Every return from the pool recomputes it: the human may come back seated or on foot.
void DestroyGameObject::OnEnable() {
    if (HumanRules()) SetHumanClearDistance();
}

void DestroyGameObject::SetHumanClearDistance() {
    for (int level = 0; level < static_cast<int>(std::size(HumanClearDistances)); ++level)
        if (optimalNum == static_cast<float>(level))
            clearDistance = HumanClearDistances[level] * (Transform().Parent() ? 1.0f : RootHumanShare);
}

void DestroyGameObject::Update() {
    if (HumanRules()) {
        if (Transform().Parent()) return;
        const bool dead = health && health->Dead();
        if (dead && !deathTimer.Running()) deathTimer.Run(DeathClearDelay);
        if (!dead && deathTimer.Running()) deathTimer.Stop();
    }
    const Engine::Transform* player = ServiceLocator::GetPlayerModel().Transform();
    const bool far = player && glm::distance(player->Position(), Transform().Position()) > clearDistance;
    if (!far && !deathTimer.Done()) return;
    if (HumanRules())
        RemoveHuman();
    else
        RemoveVehicle();
}

void DestroyGameObject::RemoveHuman() {
    deathTimer.Stop();
    if (AI::EnemyPooler* pooler = Pooler()) pooler->Push(resetor.Get());
}

// The people inside are pooled humans: destroyed with the vehicle, their pools would shrink for good.
void DestroyGameObject::RemoveVehicle() {
    auto* components = GetComponent<VehicleComponents>();
    if (components && (components->driver || components->passenger)) {
        PushToPools(components->driver.Get());
        PushToPools(components->passenger.Get());
    }
    // A garbage truck's lifted container goes home and its approach point is free again.
    if (components && components->playerGarbageTruckControl)
        if (auto* container = GetComponentInChildren<Garbage::ContainerParameters>(true)) {
            container->EndLif(true);
            container->ClearAIPoint();
        }
    Engine::Destroy(&GameObject());
}

void DestroyGameObject::PushToPools(Engine::Transform* seated) {
    AI::EnemyPooler* pooler = seated ? Pooler() : nullptr;
    if (pooler) pooler->Push(seated->GameObject().GetComponent<AI::Resetor>());
}

// Looked up when first needed: the humans of a pool are made before the service that holds the pools.
AI::EnemyPooler* DestroyGameObject::Pooler() {
    if (!enemyPooler) enemyPooler = ServiceLocator::Get<AI::EnemyPooler>();
    return enemyPooler.Get();
}

}  // namespace App::Vehicles
