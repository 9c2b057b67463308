/*
 * Measures a path along its corners and resets a path to the state of a newly made one.
 */
#include "platform/navigation/NavMeshPath.h"

namespace Engine {

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Fewer than two corners give a length of zero.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

void NavMeshPath::ClearCorners() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
    polygons.clear();
    meshSerial = 0;
}

}  // namespace Engine
