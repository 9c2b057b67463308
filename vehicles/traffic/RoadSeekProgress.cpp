/*
 * Turns a world position into the distance travelled along the whole road.
 */
#include "vehicles/traffic/RoadSeekProgress.h"

#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App::Vehicles {

void RoadSeekProgress::UpdateStates(const RoadSegment& roadSegment, const TrafficRoute& route,
                                    const glm::vec3& worldPosition) {
    float z = roadSegment.GetDistance(worldPosition).z;
    // Against the axis the distance counts from the far end: length 50, 30 beyond it and z 10 give
    // 70.
    position = route.IsPositive() ? z + roadSegment.PreviousLength()
                                  : roadSegment.NextLength() + roadSegment.Length() - z;
}

}  // namespace App::Vehicles
