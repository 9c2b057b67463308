#pragma once

#include "ai/AbstractAIScript.h"
#include "platform/core/Object.h"
#include "vehicles/traffic/ai/AIVehicleMode.h"

namespace App::Vehicles {

class CurveVehicleController;
class IVehicleController;
class ManualVehicleController;
class RoadSeeker;
class SkidBrake;
class TargettingVehicleController;

// Switches an AI car between its ways of being driven by enabling exactly the matching driver (and the road
// seeker only while the car follows its lane, so that only lane-following cars count on a lane). The car's
// mode switch enables this handler in the vehicle's AI mode only; the stored mode survives being disabled.
class AIVehicleModesHandler : public AI::AbstractAIScript {
public:
    // Authored start mode, applied whenever the handler is enabled.
    AIVehicleMode mode = AIVehicleMode::Common;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    AIVehicleMode Mode() const { return mode; }
    // Stores the mode; it takes effect at once while the handler is enabled, else when it is enabled.
    void SetMode(AIVehicleMode value);

private:
    // Looked up once, at creation or the first SetMode, whichever comes first.
    void Initialize();
    void Apply();

    Engine::Ref<CurveVehicleController> curveVehicleController;
    Engine::Ref<TargettingVehicleController> targettingVehicleController;
    Engine::Ref<ManualVehicleController> manualVehicleController;  // optional
    Engine::Ref<IVehicleController> vehicleController;
    Engine::Ref<RoadSeeker> roadSeeker;
    Engine::Ref<SkidBrake> skidBrake;
    bool initialized = false;
};

}  // namespace App::Vehicles
