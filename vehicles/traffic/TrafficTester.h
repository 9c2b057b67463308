#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/quality/QualitySchemes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class RoadSegment;
class TrafficRoute;
class TrafficTesterNode;

// A movable row of trigger boxes laid along a piece of lane, against the traffic. Two physics steps after it
// is laid, it reads what the boxes touched and reports the free spawn pose nearest the upstream end, where a
// new car is least likely to be driven into, or that there is none.
class TrafficTester : public Engine::Behaviour {
public:
    Engine::Event<glm::vec3, glm::quat, RoadSegment*, TrafficRoute*> OnPositionFound;
    Engine::Event<> OnFailed;

    // Where the tester waits between tests.
    glm::vec3 awayPosition{999.0f, 999.0f, 999.0f};
    // Half size of one box: across, up, along the lane.
    glm::vec3 halfSize{3.0f, 2.0f, 6.0f};

    // Creates the row, long enough for the spawn circle of the current quality level.
    void OnCreate() override;
    void FixedUpdate() override;

    // Lays the row on the piece of lane between the two positions; false, and away again, when the piece is
    // too short or too near the player for two neighbouring boxes.
    bool Prepare(RoadSegment& roadSegment, TrafficRoute& route, const glm::vec3& beginPosition,
                 const glm::vec3& endPosition, const glm::vec3& playerPosition);

    bool Pending() const { return prepareTime >= 0.0f; }
    int PreparedNodeCount() const { return preparedNodeCount; }

private:
    void GoAway();
    void Report();
    TrafficTesterNode* SpawnNode() const;

    VehicleSpawnScheme scheme;
    float prepareTime = -1.0f;
    int preparedNodeCount = 0;
    Engine::Ref<RoadSegment> preparedSegment;
    Engine::Ref<TrafficRoute> preparedRoute;
    std::vector<Engine::Ref<TrafficTesterNode>> nodes;
};

}  // namespace App::Vehicles
