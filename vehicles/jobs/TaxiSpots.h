#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "vehicles/jobs/TaxiType.h"

namespace Engine {
class Rigidbody;
}

namespace App::Vehicles {

class TaxiSpot;

// The scene's places of the passenger jobs, the places found among its children when it is created, and the
// hospital where every ambulance job ends. One place at a time is the target of the running job. A scene
// service.
class TaxiSpots : public Engine::Behaviour {
public:
    // Places farther than this from the player are picked.
    static constexpr float MinimalDistance = 100.0f;

    Engine::Ref<TaxiSpot> hospitalSpot;

    // The place of the running job: its pick-up place, then its destination; none between jobs.
    TaxiSpot* TargetSpot() const { return targetSpot.Get(); }
    bool TargetIsDestination() const;

    void OnCreate() override;
    void Start() override;

    // Makes a random place more than 100 m from the player the job's pick-up place, where a customer will
    // wait for that vehicle. None, logged, when no place is found.
    TaxiSpot* ActivateRandomWaiter(int missionKey, Engine::Rigidbody* vehicleRigidbody, Engine::Transform* doorHandle);
    // Makes the destination the target: a random place more than 100 m from the player (the hospital for an
    // ambulance). None, logged, when no place is found; the pick-up place is released then too.
    TaxiSpot* ActivateRandomDestination(TaxiType type);
    void ReleaseTarget();

    // A random place farther than the distance from the player; none, logged, when there is none.
    TaxiSpot* GetRandomSpot(float minimalDistance) const;

private:
    void SetTarget(TaxiSpot* spot);
    bool FarEnough(const TaxiSpot& spot, float minimalDistance) const;

    Engine::Ref<TaxiSpot> targetSpot;
    mutable Engine::Ref<Engine::Transform> player;
    std::vector<Engine::Ref<TaxiSpot>> spots;
    int missionKey = -1;
};

}  // namespace App::Vehicles
