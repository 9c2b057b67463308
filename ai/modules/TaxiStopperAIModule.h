#pragma once

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/IResetable.h"

namespace Engine {
class Rigidbody;
}

namespace App::GUI {
class MissionManager;
}

namespace App::Vehicles {
class CarDriver;
class TaxiSpots;
class VehicleHandleSensor;
}  // namespace App::Vehicles

namespace App::AI {

class NavmeshWalker;

// The customer of the player's passenger job, placed by the job's pick-up place: while the player stays
// within 30 m of the vehicle, the customer walks to its passenger door once it stands (under 4 km/h) within
// 10 m of the place, rides along, and at the destination, once the vehicle stands within 10 m of it, gets out
// and completes the job. With the player farther away, or the job over, he gets out and lets the vehicle go;
// the brain then fails a job left without its customer and sends him strolling.
class TaxiStopperAIModule : public AbstractAIScript, public IResetable {
public:
    static constexpr float PlayerReach = 30.0f;
    static constexpr float SpotReach = 10.0f;
    // km/h
    static constexpr float StandingSpeed = 4.0f;

    // Set by the pick-up place.
    Engine::Ref<Engine::Transform> targetHandle;
    Engine::Ref<Engine::Rigidbody> carRigidbody;
    int missionKey = -1;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ResetStates() override;

private:
    void FindServices();
    void LetGo();
    // Slow enough to open a door.
    bool VehicleStands() const;
    // Within the reach of the job's current target place, nothing when there is none.
    bool NearTargetSpot(const glm::vec3& from) const;

    Engine::Ref<NavmeshWalker> walker;
    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<Vehicles::VehicleHandleSensor> vehicleHandleSensor;
    Engine::Ref<Engine::Transform> player;
    Engine::Ref<Vehicles::TaxiSpots> taxiSpots;
    Engine::Ref<GUI::MissionManager> missionManager;
    bool servicesFound = false;
};

}  // namespace App::AI
