#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::GUI {
class CrimeObjectives;
class MissionManager;
}  // namespace App::GUI

namespace Engine {
class GameObject;
}

namespace App::Vehicles {

class VehicleModesHandler;

// The police job of a police car, offered while the player drives it: 4 s after he takes the wheel (or after
// the last job ended) a random police objective becomes the job, with its text, a police mark on the map and
// 120 s to do it; done, it pays the objective pool's reward. Leaving the car stops new offers but lets a
// running job go on.
class PoliceCarDispatching : public Engine::Behaviour {
public:
    static constexpr float TIME_LIMIT = 120.0f;
    static constexpr float OfferDelay = 4.0f;

    void OnCreate() override;
    void Update() override;

    // The key of the job this car started last; -1 before the first.
    int MissionKey() const { return missionKey; }

private:
    void FindServices();
    void OfferJob();
    void OnObjectiveFinished(bool success);
    void OnMissionEnd();

    Engine::Ref<GUI::MissionManager> missionManager;
    Engine::Ref<GUI::CrimeObjectives> crimeObjectives;
    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    int missionKey = -1;
    DurationTimer objectiveTimer{false};
    bool servicesFound = false;
};

}  // namespace App::Vehicles
