/*
 * Finds a free place for a new car by laying trigger boxes over a stretch of lane and letting
 * physics mark them. Prepare places the boxes, FixedUpdate waits for contacts, and Report picks a
 * box through SpawnNode and raises one of the two events. Box 0 lies at the downstream end and the
 * indices grow against the traffic; the search and the spawn rotation both rely on this. A
 * negative prepareTime means that no test is running.
 */
#include "vehicles/traffic/TrafficTester.h"

#include <cmath>

#include "foundation/classification/Layers.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/TrafficTesterNode.h"

namespace App::Vehicles {

namespace {
// The spawn point is put on the ground below its box, found this far below the box's bottom.
constexpr float GroundSearchDepth = 2.0f;
}  // namespace

void TrafficTester::OnCreate() {
    if (auto* quality = ServiceLocator::Get<QualitySchemeManager>()) scheme = quality->GetScheme().vehicleSpawn;
    Transform().SetPosition(awayPosition);
    // A box is 2 * halfSize.z long, so the row spans about twice maxDistance: with 60 m and a half
    // length of 6 m, 10 boxes centred at 6, 18 ... 114 m cover 120 m.
    const int count = static_cast<int>(std::ceil(scheme.maxDistance / halfSize.z));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* box = Engine::GameObject::Create("TrafficTesterNode", &Transform());
        box->SetLayer(Layers::IgnoreRaycast);
        box->Transform().SetLocalPosition({0.0f, halfSize.y, halfSize.z * static_cast<float>(2 * i + 1)});
        box->Transform().SetLocalScale(2.0f * halfSize);
        box->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        nodes.emplace_back(box->AddComponent<TrafficTesterNode>());
        box->SetActive(false);
    }
}

void TrafficTester::GoAway() {
    prepareTime = -1.0f;
    Transform().SetPosition(awayPosition);
    for (const auto& node : nodes) node->GameObject().SetActive(false);
}

bool TrafficTester::Prepare(RoadSegment& roadSegment, TrafficRoute& route, const glm::vec3& beginPosition,
                            const glm::vec3& endPosition, const glm::vec3& playerPosition) {
    const glm::vec3 origin = roadSegment.Transform().Position();
    const bool beginFarther = glm::distance(origin, beginPosition) >= glm::distance(origin, endPosition);
    // The segment's origin counts as its start: on a positive route traffic drives away from it,
    // so the farther end is downstream, otherwise the nearer one.
    const bool beginDownstream = route.IsPositive() ? beginFarther : !beginFarther;
    const glm::vec3 lane = roadSegment.Transform().Right() * route.offset;
    const glm::vec3 downstream = (beginDownstream ? beginPosition : endPosition) + lane;
    const glm::vec3 upstream = (beginDownstream ? endPosition : beginPosition) + lane;
    Transform().SetPosition(downstream);
    Transform().LookAt(upstream);

    // Rounded up to cover the whole piece, and capped by the row: 50 m with a 6 m half length
    // gives 4.17, so 5 boxes.
    preparedNodeCount = std::min(static_cast<int>(nodes.size()),
                                 static_cast<int>(std::ceil(glm::distance(downstream, upstream) / halfSize.z * 0.5f)));
    bool previousActive = false, neighboursActive = false;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        TrafficTesterNode& node = *nodes[i];
        node.GameObject().SetActive(i < preparedNodeCount);
        node.ResetStates();
        // Must follow ResetStates, which would wipe the faked flags. The node is then inactive and
        // breaks the chain of neighbours.
        if (glm::distance(node.Transform().Position(), playerPosition) < scheme.minDistance) node.FakeMovingVehicleHit();
        const bool active = node.GameObject().ActiveSelf();
        neighboursActive |= previousActive && active;
        previousActive = active;
    }
    if (!neighboursActive) {
        GoAway();
        return false;
    }
    prepareTime = Engine::Time::FixedTime();
    preparedSegment = &roadSegment;
    preparedRoute = &route;
    return true;
}

void TrafficTester::FixedUpdate() {
    if (prepareTime < 0.0f || Engine::Time::FixedTime() <= prepareTime + 2.0f * Engine::Time::FixedDeltaTime()) return;
    Report();
}

TrafficTesterNode* TrafficTester::SpawnNode() const {
    // Nothing may have touched the box itself, but its upstream neighbour only has to be free of
    // moving cars. The last box has no such neighbour, so with 5 boxes the search starts at index
    // 3.
    for (int k = preparedNodeCount - 2; k >= 0; --k)
        if (!nodes[k]->HitObstacle() && !nodes[k + 1]->HitMovingVehicle()) return nodes[k].Get();
    return nullptr;
}

void TrafficTester::Report() {
    TrafficTesterNode* node = SpawnNode();
    if (!node) {
        GoAway();
        OnFailed.Raise();
        return;
    }
    glm::vec3 position = node->Transform().Position();
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(position, {0.0f, -1.0f, 0.0f}, hit, halfSize.y + GroundSearchDepth,
                                 1 << Layers::Ground))
        position = hit.point;
    const glm::quat rotation = Engine::Mathf::LookRotation(-Transform().Forward());
    RoadSegment* segment = preparedSegment.Get();
    TrafficRoute* route = preparedRoute.Get();
    // This moves the row, so the pose was copied out above. It precedes the event, so that a
    // listener can call Prepare at once without its new test being cancelled.
    GoAway();
    OnPositionFound.Raise(position, rotation, segment, route);
}

}  // namespace App::Vehicles
