#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App::AI {
class EnemyPooler;
}

namespace App::Vehicles {

// A place where a passenger job picks up its customer or ends. Enabled only while it is the job's target:
// its marker shows then, and a pick-up place puts a customer from the civil pool on its spot and sends him
// toward the vehicle's passenger door.
class TaxiSpot : public Engine::Behaviour {
public:
    // Where the customer is placed, and facing which way; the place's own transform when not set.
    Engine::Ref<Engine::Transform> waiterSpawnPosition;
    // Shown while the place is the target.
    Engine::Ref<Engine::GameObject> spotObject;
    // True: the pick-up place; false: the destination.
    bool isWaiter = false;
    Engine::Ref<Engine::Rigidbody> vehicleRigidbody;
    Engine::Ref<Engine::Transform> doorHandle;
    int missionKey = -1;

    // The customer placed here; none once the place is released.
    Engine::GameObject* WaitingCustomer() const { return waitingCustomer.Get(); }
    glm::vec3 Position() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaceCustomer();
    static void KeepCustomer(Engine::GameObject& customer, bool keep);

    Engine::Ref<Engine::GameObject> waitingCustomer;
    Engine::Ref<AI::EnemyPooler> enemyPooler;
};

}  // namespace App::Vehicles
