#include "vehicles/traffic/Road.h"

#include "platform/core/Debug.h"
#include "vehicles/traffic/RoadSegment.h"

namespace App::Vehicles {

namespace {
constexpr const char* TooManySegments = "Limit 300 segments per road exceeded.";
}

void Road::OnCreate() { SetUp(); }

void Road::SetUp() {
    // Segments are measured here too, so that the sums do not depend on which of the road and its segments
    // was created first.
    length = 0.0f;
    int count = 0;
    for (RoadSegment* segment = firstRoadSegment.Get(); segment; segment = segment->nextSegment.Get()) {
        segment->UpdateGeometry();
        segment->SetPreviousLength(length);
        length += segment->Length();
        if (++count > MaxSegmentCount) {
            Engine::Debug::LogError(TooManySegments);
            return;
        }
    }
    float sum = 0.0f;
    count = 0;
    for (RoadSegment* segment = lastRoadSegment.Get(); segment; segment = segment->previousSegment.Get()) {
        segment->SetNextLength(sum);
        sum += segment->Length();
        if (++count > MaxSegmentCount) {
            Engine::Debug::LogError(TooManySegments);
            return;
        }
    }
}

}  // namespace App::Vehicles
