/*
 * Searches for a spawn point at the rim of a circle around the player, one lane test at a time.
 * FindSpawnPosition gathers nearby segments, shuffles them and hands one piece of lane to the
 * tester, whose events decide the rest: a find is passed on through OnPositionFound, while a
 * failure arms a timer after which FixedUpdate searches again. findPositionCounter holds the tests
 * left and also tells whether a search is running. Without the player and the tester from Start,
 * no search can begin.
 */
#include "vehicles/traffic/TrafficManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/TrafficTester.h"

namespace App::Vehicles {

void TrafficManager::Start() {
    random.seed(static_cast<std::uint32_t>(Engine::Random::Range(0, std::numeric_limits<int>::max())));
    if (auto* quality = ServiceLocator::Get<QualitySchemeManager>()) scheme = quality->GetScheme().vehicleSpawn;
    if (Engine::GameObject* found = ServiceLocator::GetGameObject(Tags::Player)) player = &found->Transform();
    if (!trafficTesterPrefab) {
        Engine::Debug::LogError("TrafficManager has no traffic tester template.");
        return;
    }
    Engine::GameObject* testerObject = Engine::Instantiate(*trafficTesterPrefab);
    testerObject->SetActive(true);
    trafficTester = testerObject->GetComponent<TrafficTester>();
    if (!trafficTester) {
        Engine::Debug::LogError("The traffic tester template has no TrafficTester.");
        return;
    }
    // Both handlers are registered with this object as owner, which is how OnDestroy removes them.
    trafficTester->OnPositionFound.Add(this, [this](glm::vec3 position, glm::quat rotation, RoadSegment* segment,
                                                    TrafficRoute* route) {
        OnTesterFound(position, rotation, segment, route);
    });
    trafficTester->OnFailed.Add(this, [this] { OnTesterFailed(); });
}

void TrafficManager::OnDestroy() {
    if (!trafficTester) return;
    trafficTester->OnPositionFound.RemoveOwner(this);
    trafficTester->OnFailed.RemoveOwner(this);
}

void TrafficManager::FixedUpdate() {
    if (!findPositionTimer.Done()) return;
    findPositionTimer.Stop();
    FindSpawnPosition(0, false);
}

bool TrafficManager::FindSpawnPosition(int minRouteCount, bool firstCall) {
    findPositionTimer.Stop();
    if (!player || !trafficTester) return false;
    const glm::vec3 centre = player->Position();
    const int found = Engine::Physics::OverlapSphereNonAlloc(centre, scheme.maxDistance, colliders,
                                                             1 << Layers::TrafficNode,
                                                             Engine::QueryTriggerInteraction::Collide);
    // Swapping each place, from the last down, with a random one at or below it gives every order
    // the same chance.
    for (int k = found - 1; k >= 1; --k)
        std::swap(colliders[k], colliders[std::uniform_int_distribution<int>(0, k)(random)]);

    const int candidates = std::min(found, MaxSegmentCount);
    int routeCount = 0;
    for (int i = 0; i < candidates; ++i) {
        segments[i] = colliders[i]->GetComponent<RoadSegment>();
        // The null entry stays in the array, so the loop below has to check for it.
        if (!segments[i]) {
            Engine::Debug::LogError("{0} on the traffic node layer has no RoadSegment.", colliders[i]->ToString());
            continue;
        }
        // Lanes are added per segment: a two-lane road with three segments among the candidates
        // adds 6.
        routeCount += static_cast<int>(segments[i]->road->routes.size());
    }
    if (routeCount < minRouteCount) return false;

    for (int i = candidates - 1; i >= 0; --i) {
        RoadSegment* segment = segments[i];
        if (!segment || segment->road->routes.empty()) continue;
        const glm::vec3 begin = segment->Transform().Position(), end = segment->GetEndPosition();
        const std::vector<glm::vec3> crossings = MathHelper::LineCircleIntersection(centre, scheme.maxDistance, begin, end);
        // Without two crossings there is no chord to compare with the segment.
        if (crossings.size() != 2) continue;
        glm::vec3 pieceBegin, pieceEnd;
        if (!MathHelper::GetParallelIntersection(begin, end, crossings[0], crossings[1], pieceBegin, pieceEnd)) continue;
        const auto& routes = segment->road->routes;
        TrafficRoute& route =
            *routes[std::uniform_int_distribution<int>(0, static_cast<int>(routes.size()) - 1)(random)];
        if (trafficTester->Prepare(*segment, route, pieceBegin, pieceEnd, centre)) {
            // Only the first call grants the full number of tests. Refilling it on retries would
            // keep a blocked area under search without end.
            if (firstCall) findPositionCounter = maxFindPositionCount;
            return true;
        }
    }
    // No test was started, so no tester event will follow to count down; the search ends here.
    findPositionCounter = 0;
    return false;
}

void TrafficManager::OnTesterFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment, TrafficRoute* route) {
    // Cleared before raising the event, so a handler can start a new search without losing its
    // counter.
    findPositionCounter = 0;
    OnPositionFound.Raise(position, rotation, segment, route);
}

void TrafficManager::OnTesterFailed() {
    // With 10 tests allowed, the first failure leaves 9 and schedules a retry; the tenth leaves 0
    // and ends the search.
    findPositionCounter = std::max(0, findPositionCounter - 1);
    if (findPositionCounter > 0) findPositionTimer.Run(findPositionInterval);
}

}  // namespace App::Vehicles
