/*
 * Keeps the vehicles found by one box analysis in a short list and answers two questions from it:
 * whether a given car is among them, and whether the obstacle will stay put.
 */
#include "vehicles/traffic/ai/BoxAnalysisResult.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/traffic/ai/VehicleStuckManager.h"

namespace App::Vehicles {

void BoxAnalysisResult::AddVehicle(Engine::Transform& vehicle) {
    // The first add reserves all four slots, so later adds never reallocate.
    if (vehicles.empty()) vehicles.reserve(Capacity);
    if (VehicleCount() < Capacity) vehicles.emplace_back(&vehicle);
}

bool BoxAnalysisResult::HitVehicle(const Engine::Transform& vehicle) const {
    return std::any_of(vehicles.begin(), vehicles.end(),
                       [&vehicle](const Engine::Ref<Engine::Transform>& stored) { return stored.Get() == &vehicle; });
}

bool BoxAnalysisResult::HitImobileObstacle(const Engine::Transform& thisVehicle) const {
    if (hitUnknown) return true;
    for (const Engine::Ref<Engine::Transform>& vehicle : vehicles) {
        // A car gone since the analysis has made room.
        if (!vehicle) continue;
        // A car with a driver but no stuck manager counts as able to move, so it alone does not
        // make the obstacle immobile.
        const auto* hub = vehicle->GameObject().GetComponent<VehicleComponents>();
        if (!hub || !hub->driver || hub->driver->GameObject().CompareTag("Player")) return true;
        const VehicleStuckManager* stuckManager = hub->vehicleStuckManager.Get();
        if (stuckManager && (stuckManager->Imobile() || stuckManager->HitVehicle(thisVehicle))) return true;
    }
    return false;
}

}  // namespace App::Vehicles
