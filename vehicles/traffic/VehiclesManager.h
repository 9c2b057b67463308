#pragma once

#include <unordered_set>

#include "platform/core/Component.h"

namespace App::Vehicles {

class RoadSeeker;

// The scene's register of AI cars on the road network, so that a car can find the one ahead of it.
class VehiclesManager : public Engine::Behaviour {
public:
    // The AI car controller registers its car's seeker for the car's whole life.
    void Register(RoadSeeker& seeker);
    void Unregister(RoadSeeker& seeker);
    // The nearest car ahead on the seeker's route within maxDistance, or, when its road ends within that
    // distance, the nearest one on its next route within what is left of the distance; none otherwise.
    RoadSeeker* GetNext(const RoadSeeker& seeker, float maxDistance) const;

    const std::unordered_set<RoadSeeker*>& Seekers() const { return seekers; }

private:
    // Raw pointers: every seeker unregisters itself when destroyed.
    std::unordered_set<RoadSeeker*> seekers;
};

}  // namespace App::Vehicles
