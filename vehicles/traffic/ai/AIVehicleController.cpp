/*
 * Turns signals from sibling components into changes of the car's driving mode. A stuck signal
 * from the lane driver or the stuck manager leads to Detour, and the targeting driver's signal
 * near the route leads back through ReturnToLane. The mode itself is the only state, so further
 * stuck signals during a detour are ignored. Siblings are looked up once in OnCreate, and a
 * missing one is skipped wherever it would be used.
 */
#include "vehicles/traffic/ai/AIVehicleController.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "vehicles/traffic/RoadSeeker.h"
#include "vehicles/traffic/VehiclesManager.h"
#include "vehicles/traffic/ai/AIVehicleModesHandler.h"
#include "vehicles/traffic/ai/CurveVehicleController.h"
#include "vehicles/traffic/ai/TargettingVehicleController.h"
#include "vehicles/traffic/ai/VehicleStuckManager.h"

namespace App::Vehicles {

void AIVehicleController::OnCreate() {
    aiModesHandler = CustomKestruneExtensions::GetComponentSafe<AIVehicleModesHandler>(*this);
    curveController = CustomKestruneExtensions::GetComponentSafe<CurveVehicleController>(*this);
    targettingController = CustomKestruneExtensions::GetComponentSafe<TargettingVehicleController>(*this);
    seeker = CustomKestruneExtensions::GetComponentSafe<RoadSeeker>(*this);
    stuckManager = CustomKestruneExtensions::GetComponentSafe<VehicleStuckManager>(*this);
    // Silent: the seeker already reports a scene without one.
    vehiclesManager = ServiceLocator::Get<VehiclesManager>(false);

    if (curveController) curveController->OnStuck.Add(this, [this] { Detour(); });
    if (stuckManager) stuckManager->OnImobileObstacle.Add(this, [this] { Detour(); });
    if (targettingController) targettingController->OnCloseToRoute.Add(this, [this] { ReturnToLane(); });
    if (vehiclesManager && seeker) vehiclesManager->Register(*seeker);
}

void AIVehicleController::OnDestroy() {
    // The handlers capture this, so they have to go before the object does; a later signal would
    // otherwise call into a destroyed controller.
    if (curveController) curveController->OnStuck.RemoveOwner(this);
    if (stuckManager) stuckManager->OnImobileObstacle.RemoveOwner(this);
    if (targettingController) targettingController->OnCloseToRoute.RemoveOwner(this);
    if (vehiclesManager && seeker) vehiclesManager->Unregister(*seeker);
}

void AIVehicleController::Detour() {
    if (!aiModesHandler || aiModesHandler->Mode() != AIVehicleMode::Common) return;
    if (!seeker || !seeker->Route() || !targettingController) return;
    TrafficRoute* route = nullptr;
    RoadSegment* segment = nullptr;
    // Asked before the mode changes, because Target mode switches the seeker off. The call also
    // fills in the route and segment that go with the point.
    const glm::vec3 target = seeker->GetForwardPosition(DetourDistance, route, segment);
    // Given before the mode switch, so that the targeting driver is enabled with its destination
    // already in place.
    targettingController->SetTarget(target, TargetMode::RoadPoint, route, segment);
    aiModesHandler->SetMode(AIVehicleMode::Target);
}

void AIVehicleController::ReturnToLane() {
    if (aiModesHandler) aiModesHandler->SetMode(AIVehicleMode::Common);
}

}  // namespace App::Vehicles
