/*
 * Keeps the driver script of the chosen mode running and the other two off, and tells the car's
 * drive whether to run optimized for AI. SetMode stores the mode and OnEnable applies the stored
 * one, so a mode chosen while the handler is disabled takes effect once it is enabled. The skid
 * brake follows the handler's enabled state rather than the mode.
 */
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/ai/CurveVehicleController.h"
#include "vehicles/traffic/ai/ManualVehicleController.h"
#include "vehicles/traffic/ai/SkidBrake.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"

namespace App::Vehicles {

namespace {
template <class T>
void Switch(const Engine::Ref<T>& part, bool enabled) {
    if (part) part->SetEnabled(enabled);
}
}  // namespace

void AIVehicleModesHandler::OnCreate() { Initialize(); }

// SetMode may be called before OnCreate, so whichever comes first does the lookup, and the flag
// makes later calls return at once.
void AIVehicleModesHandler::Initialize() {
    if (initialized) return;
    initialized = true;
    curveVehicleController = CustomKestruneExtensions::GetComponentSafe<CurveVehicleController>(*this);
    targettingVehicleController = CustomKestruneExtensions::GetComponentSafe<TargettingVehicleController>(*this);
    roadSeeker = CustomKestruneExtensions::GetComponentSafe<RoadSeeker>(*this);
    skidBrake = CustomKestruneExtensions::GetComponentSafe<SkidBrake>(*this);
    // The drive is looked up on the car's root, not on the child that holds the AI scripts.
    vehicleController = CustomKestruneExtensions::GetComponentSafe<IVehicleController>(ComponentsRoot().GameObject());
    manualVehicleController = GetComponent<ManualVehicleController>();
}

void AIVehicleModesHandler::OnEnable() {
    SetMode(mode);
    Switch(skidBrake, true);
}

// The stored mode is left untouched, so the next OnEnable resumes it.
void AIVehicleModesHandler::OnDisable() {
    Switch(curveVehicleController, false);
    Switch(targettingVehicleController, false);
    Switch(roadSeeker, false);
    Switch(skidBrake, false);
    if (vehicleController) vehicleController->SetOptimizedForAI(false);
}

void AIVehicleModesHandler::SetMode(AIVehicleMode value) {
    Initialize();
    mode = value;
    if (Enabled()) Apply();
}

void AIVehicleModesHandler::Apply() {
    // Each mode first switches the others' drivers off, so that two never send inputs in one step.
    bool optimizedForAI = true;
    switch (mode) {
        case AIVehicleMode::Common:
            Switch(targettingVehicleController, false);
            Switch(manualVehicleController, false);
            Switch(curveVehicleController, true);
            // Common is the one mode that runs the seeker; the other two switch it off.
            Switch(roadSeeker, true);
            break;
        case AIVehicleMode::Target:
            Switch(curveVehicleController, false);
            Switch(manualVehicleController, false);
            Switch(targettingVehicleController, true);
            Switch(roadSeeker, false);
            break;
        case AIVehicleMode::Manual:
            Switch(curveVehicleController, false);
            Switch(targettingVehicleController, false);
            Switch(manualVehicleController, true);
            Switch(roadSeeker, false);
            optimizedForAI = false;
            break;
        // A value outside the enum switches no component and leaves the drive's flag as it was,
        // though SetMode has already stored it.
        default: return;
    }
    if (vehicleController) vehicleController->SetOptimizedForAI(optimizedForAI);
}

}  // namespace App::Vehicles
