#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "vehicles/jobs/TaxiType.h"

namespace Engine {
class Rigidbody;
}

namespace App::GUI {
class MissionManager;
}

namespace App::Vehicles {

class TaxiSpots;
class VehicleComponents;
class VehicleModesHandler;

// The passenger job of a taxi, an ambulance or a bus, offered while the player drives it: 4 s after he takes
// the wheel (or after the last job ended) a customer waits at a far place; 2 s after he is aboard, the
// destination is set, paying one coin per 5 m between the two places with 30 s for each started 125 m plus
// 30 s. Leaving the vehicle stops new offers but lets a running job go on.
class TaxiDispatching : public Engine::Behaviour {
public:
    static constexpr float OfferDelay = 4.0f;
    static constexpr float PickUpTime = 120.0f;
    static constexpr float DestinationDelay = 2.0f;

    TaxiType type = TaxiType::Taxi;

    // The pay and the ride time of a ride of that length in metres.
    static int Reward(float distance);
    static float RideTime(float distance);

    void OnCreate() override;
    void Update() override;

    // The key of the job this vehicle started last; -1 before the first.
    int MissionKey() const { return missionKey; }

private:
    void FindServices();
    void OfferJob();
    void SetDestination();

    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<VehicleComponents> vehicleComponents;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<TaxiSpots> taxiSpots;
    Engine::Ref<GUI::MissionManager> missionManager;
    DurationTimer orderTimer{false};
    DurationTimer setDestinationTimer{false};
    int missionKey = -1;
    bool servicesFound = false;
};

}  // namespace App::Vehicles
