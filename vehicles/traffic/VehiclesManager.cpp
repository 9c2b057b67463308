/*
 * Answers which registered car is next ahead by comparing seek positions, first on the seeker's
 * own route and then, only if that finds nobody, on its next route.
 */
#include "vehicles/traffic/VehiclesManager.h"

#include "platform/core/Transform.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSeeker.h"

namespace App::Vehicles {

void VehiclesManager::Register(RoadSeeker& seeker) { seekers.insert(&seeker); }

void VehiclesManager::Unregister(RoadSeeker& seeker) { seekers.erase(&seeker); }

RoadSeeker* VehiclesManager::GetNext(const RoadSeeker& seeker, float maxDistance) const {
    const float position = seeker.GetSeekPosition();
    const glm::vec3 origin = seeker.ComponentsRoot().Position();
    RoadSeeker* nearest = nullptr;
    float nearestGap = maxDistance;
    for (RoadSeeker* other : seekers) {
        if (other == &seeker || other->Route() != seeker.Route()) continue;
        // Drops cars that are too far off in a straight line, whatever their seek positions say.
        if (glm::distance(other->ComponentsRoot().Position(), origin) > maxDistance) continue;
        float gap = other->GetSeekPosition() - position;
        if (gap >= 0.0f && gap <= nearestGap && (!nearest || gap < nearestGap)) {
            nearest = other;
            nearestGap = gap;
        }
    }
    if (nearest || !seeker.NextRoute() || !seeker.Road()) return nearest;
    float remaining = seeker.Road()->Length() - position;
    if (remaining > maxDistance) return nullptr;
    // What is left of the distance past the road's end, compared with positions on the next route:
    // looking 30 m ahead from 85 m on a 100 m road leaves 15 m, so a car at 12 m there is 27 m
    // ahead.
    float reach = maxDistance - remaining;
    for (RoadSeeker* other : seekers) {
        if (other == &seeker || other->Route() != seeker.NextRoute()) continue;
        float q = other->GetSeekPosition();
        if (q <= reach && (!nearest || q < nearest->GetSeekPosition())) nearest = other;
    }
    return nearest;
}

}  // namespace App::Vehicles
