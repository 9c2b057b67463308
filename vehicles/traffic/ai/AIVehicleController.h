#pragma once

#include "ai/AbstractAIScript.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class AIVehicleModesHandler;
class CurveVehicleController;
class RoadSeeker;
class TargettingVehicleController;
class VehicleStuckManager;
class VehiclesManager;

// The escalation of a traffic car: stuck on its lane, or standing before something that will not move, it
// leaves the lane in Target mode for a lane point 20 m further on and follows the lane again once it is back
// near it. It also keeps the car's seeker registered with the scene's vehicles manager for the car's life.
class AIVehicleController : public AI::AbstractAIScript {
public:
    static constexpr float DetourDistance = 20.0f;

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Only a car following its lane detours; a job's target or a manual manoeuvre is left alone.
    void Detour();
    void ReturnToLane();

    Engine::Ref<AIVehicleModesHandler> aiModesHandler;
    Engine::Ref<CurveVehicleController> curveController;
    Engine::Ref<TargettingVehicleController> targettingController;
    Engine::Ref<RoadSeeker> seeker;
    Engine::Ref<VehicleStuckManager> stuckManager;
    Engine::Ref<VehiclesManager> vehiclesManager;
};

}  // namespace App::Vehicles
