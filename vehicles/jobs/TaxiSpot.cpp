#include "vehicles/jobs/TaxiSpot.h"

#include "ai/EnemyPooler.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/TaxiStopperAIModule.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::Vehicles {

glm::vec3 TaxiSpot::Position() const { return Transform().Position(); }

void TaxiSpot::OnEnable() {
    if (spotObject) spotObject->SetActive(true);
}

void TaxiSpot::OnDisable() {
    if (Engine::GameObject* customer = waitingCustomer.Get()) KeepCustomer(*customer, false);
    waitingCustomer = nullptr;
    if (spotObject) spotObject->SetActive(false);
}

// A pool with nobody free is asked again next frame, while the job's countdown runs on.
void TaxiSpot::Update() {
    if (isWaiter && !waitingCustomer) PlaceCustomer();
}

void TaxiSpot::PlaceCustomer() {
    // Looked up when first needed: the places are made with the city, before the scene's human pools.
    if (!enemyPooler) enemyPooler = ServiceLocator::Get<AI::EnemyPooler>();
    AI::Resetor* human = enemyPooler ? enemyPooler->Pop(AI::EnemyType::Civil) : nullptr;
    if (!human) return;
    Engine::GameObject& customer = human->GameObject();
    const Engine::Transform& place = waiterSpawnPosition ? *waiterSpawnPosition : Transform();
    customer.Transform().SetPositionAndRotation(place.Position(), place.Rotation());
    if (auto* walk = customer.GetComponentInChildren<AI::FreeWalkAIModule>(true)) walk->SetEnabled(false);
    if (auto* agent = customer.GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(true);
    KeepCustomer(customer, true);
    auto* module = CustomKestruneExtensions::GetComponentInChildrenSafe<AI::TaxiStopperAIModule>(customer, true);
    if (module) {
        // Off first, so that switching it on again hands the new door to the customer's handle sensor.
        module->SetEnabled(false);
        module->targetHandle = doorHandle.Get();
        module->carRigidbody = vehicleRigidbody.Get();
        module->missionKey = missionKey;
        module->SetEnabled(true);
    }
    waitingCustomer = &customer;
}

// The place lies far from the player, where the distance despawner would take a waiting customer back to his
// pool before the player could reach him; once the place lets him go, the despawner looks after him again.
void TaxiSpot::KeepCustomer(Engine::GameObject& customer, bool keep) {
    if (auto* despawner = customer.GetComponent<DestroyGameObject>()) despawner->SetEnabled(!keep);
}

}  // namespace App::Vehicles
