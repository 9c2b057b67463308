#pragma once

#include <array>
#include <memory>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/quality/QualitySchemes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
class Template;
}  // namespace Engine

namespace App::Vehicles {

class RoadSegment;
class TrafficRoute;
class TrafficTester;

// Finds where new AI traffic may appear: on a lane where it crosses the edge of the spawn circle around the
// player, facing the traffic's way, with nothing standing there and no car about to drive into it. One search
// at a time; it tests pieces of lane with its tester, retrying a few times, and reports through
// `OnPositionFound`, or ends silently.
class TrafficManager : public Engine::Behaviour {
public:
    static constexpr int MaxSegmentCount = 30;

    Engine::Event<glm::vec3, glm::quat, RoadSegment*, TrafficRoute*> OnPositionFound;

    std::shared_ptr<Engine::Template> trafficTesterPrefab;
    // Lane tests allowed per search, and the wait after a failed one.
    int maxFindPositionCount = 10;
    float findPositionInterval = 0.1f;

    // The scheme, the player and the tester are set up in the first frame: the city is built before them.
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Starts a lane test: false when the roads around have fewer lanes than minRouteCount in all or no test
    // could start. The spawner makes the first call; the retries are the manager's own.
    bool FindSpawnPosition(int minRouteCount, bool firstCall);
    bool LookingForSpawnPosition() const { return findPositionCounter > 0; }

    TrafficTester* Tester() const { return trafficTester.Get(); }

private:
    void OnTesterFound(glm::vec3 position, glm::quat rotation, RoadSegment* segment, TrafficRoute* route);
    void OnTesterFailed();

    // Every segment in reach is gathered and shuffled before the first MaxSegmentCount are weighed: a smaller
    // buffer would keep only the segments the physics query happens to list first, the same ones search after
    // search, and in a city whose turns are drawn in short pieces those seldom cross the spawn circle.
    static constexpr std::size_t MaxSegmentsInReach = 1024;
    std::array<Engine::Collider*, MaxSegmentsInReach> colliders{};
    std::array<RoadSegment*, MaxSegmentCount> segments{};
    // Its own generator, seeded from the engine's, so that shuffles do not shift other draws.
    std::mt19937 random;
    Engine::Ref<TrafficTester> trafficTester;
    VehicleSpawnScheme scheme;
    Engine::Ref<Engine::Transform> player;
    DurationTimer findPositionTimer;
    int findPositionCounter = 0;
};

}  // namespace App::Vehicles
