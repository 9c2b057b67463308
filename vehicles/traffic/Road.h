#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class RoadSegment;
class TrafficRoute;

// A chain of straight segments with its lanes. The chain's prefix sums are fixed when the road is created, so
// that every lookup along it is a subtraction.
class Road : public Engine::Behaviour {
public:
    // At most this many segments per road; a longer chain is an authoring error.
    static constexpr int MaxSegmentCount = 300;

    Engine::Ref<RoadSegment> firstRoadSegment;
    Engine::Ref<RoadSegment> lastRoadSegment;
    std::vector<Engine::Ref<TrafficRoute>> routes;

    // Sets the segments' prefix sums; the segments must have been created (measured) first.
    void OnCreate() override;

    float Length() const { return length; }
    // Runs the set-up again, for a builder that authored the chain after the road was created.
    void SetUp();

private:
    float length = 0.0f;
};

}  // namespace App::Vehicles
