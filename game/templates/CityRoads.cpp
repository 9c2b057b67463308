#include "game/templates/CityRoads.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/classification/Layers.h"
#include "game/templates/City.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "vehicles/traffic/Crossroads.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadBuilder.h"
#include "vehicles/traffic/RoadsContainer.h"
#include "vehicles/traffic/TrafficManager.h"
#include "vehicles/traffic/TrafficRoute.h"
#include "vehicles/traffic/TrafficTester.h"
#include "vehicles/traffic/VehiclesManager.h"

namespace App::Content {

namespace {

using Vehicles::RoadBuilder;
using Vehicles::TrafficRoute;
using Vehicles::TrafficRoutePolarity;

constexpr int Lines = CityPlan::BlocksPerSide + 1;
constexpr float HalfRoad = CityPlan::RoadWidth / 2.0f;
constexpr float RoadLevel = -CityPlan::KerbHeight;
// Lane centres this far right of a road's centre line: clear of the parked cars in the kerb lane.
constexpr float LaneOffset = 2.5f;
// Turns begin and end this far out in the streets, so that a turn's curve is wide enough for a car.
constexpr float TurnApproach = 6.0f;
constexpr float StreetSpeed = 12.0f;
constexpr float TurnSpeed = 7.0f;
// A turn is drawn as this many straight pieces of a curve through the crossroads.
constexpr int TurnPieces = 6;
// Two lanes through a crossroads whose centre lines come closer than this somewhere cannot be driven at once: a
// car is 2 m wide, and turning it sweeps wider.
constexpr float ConflictDistance = 4.5f;

// A way of travel, named by the side it heads for; in this order the arriving ways have the right of way: a car
// arriving northbound goes first.
using Heading = Side;
constexpr std::array<Heading, 4> Headings{Side::North, Side::South, Side::East, Side::West};

// To the right of travel (+Z forward, +X right).
glm::vec3 RightOf(Heading heading) {
    const glm::vec3 d = Outward(heading);
    return {d.z, 0.0f, -d.x};
}

bool Opposite(Heading a, Heading b) { return glm::dot(Outward(a), Outward(b)) < -0.5f; }

glm::vec3 Crossing(int column, int row) {
    return {CityPlan::RoadLine(column), RoadLevel, CityPlan::RoadLine(row)};
}

// The lanes meeting at one crossroads: arriving[h] drives in with heading h, leaving[h] drives out with it.
struct CrossroadsLanes {
    std::array<TrafficRoute*, 4> arriving{};
    std::array<TrafficRoute*, 4> leaving{};
};

// A lane through a crossroads, with the way it arrived and the points it runs through.
struct TurnLane {
    TrafficRoute* route;
    Heading from;
    std::vector<glm::vec3> points;
};

// The two-way road between two neighbouring crossroads, from kerb line to kerb line.
void BuildStreet(Engine::Transform& parent, int column, int row, Heading heading,
                 std::vector<std::vector<CrossroadsLanes>>& crossroads) {
    const glm::vec3 d = Outward(heading);
    const int nextColumn = column + static_cast<int>(d.x), nextRow = row + static_cast<int>(d.z);
    const glm::vec3 from = Crossing(column, row) + d * (HalfRoad + TurnApproach);
    const glm::vec3 to = Crossing(nextColumn, nextRow) - d * (HalfRoad + TurnApproach);
    auto& road = RoadBuilder::BuildRoad(parent, "Street", {from, to}, CityPlan::RoadWidth, StreetSpeed);
    TrafficRoute& onward = RoadBuilder::AddRoute(road, TrafficRoutePolarity::Positive, LaneOffset);
    TrafficRoute& back = RoadBuilder::AddRoute(road, TrafficRoutePolarity::Opposite, -LaneOffset);
    const Heading reverse = heading == Side::North ? Side::South : Side::West;
    crossroads[column][row].leaving[static_cast<int>(heading)] = &onward;
    crossroads[nextColumn][nextRow].arriving[static_cast<int>(heading)] = &onward;
    crossroads[nextColumn][nextRow].leaving[static_cast<int>(reverse)] = &back;
    crossroads[column][row].arriving[static_cast<int>(reverse)] = &back;
}

// Points of a turn from `begin` to `end` along the quadratic curve bent toward `corner`.
std::vector<glm::vec3> TurnPoints(const glm::vec3& begin, const glm::vec3& corner, const glm::vec3& end) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= TurnPieces; ++i) {
        const float t = static_cast<float>(i) / TurnPieces;
        points.push_back((1 - t) * (1 - t) * begin + 2 * (1 - t) * t * corner + t * t * end);
    }
    return points;
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Whether two lanes through the crossroads come within the conflict distance of each other, tested at each
// lane's points and at points between them.
bool Conflict(const TurnLane& a, const TurnLane& b) {
    constexpr int Samples = 4;
    for (std::size_t i = 0; i + 1 < a.points.size(); ++i)
        for (int s = 0; s <= Samples; ++s) {
            const glm::vec3 p = glm::mix(a.points[i], a.points[i + 1], static_cast<float>(s) / Samples);
            for (std::size_t j = 0; j + 1 < b.points.size(); ++j)
                if (DistanceToSegment(p, b.points[j], b.points[j + 1]) < ConflictDistance) return true;
        }
    return false;
}

void BuildCrossroads(Engine::Transform& parent, const glm::vec3& centre, const CrossroadsLanes& lanes) {
    Engine::GameObject* crossing = Engine::GameObject::Create("Crossroads", &parent);
    crossing->Transform().SetPosition(centre);
    crossing->AddComponent<Vehicles::Crossroads>();
    std::vector<TurnLane> turns;
    std::array<std::vector<TrafficRoute*>, 4> into;
    for (Heading from : Headings) {
        TrafficRoute* arriving = lanes.arriving[static_cast<int>(from)];
        if (!arriving) continue;
        const glm::vec3 begin = centre - Outward(from) * (HalfRoad + TurnApproach) + RightOf(from) * LaneOffset;
        std::vector<TrafficRoute*> choices;
        for (Heading to : Headings) {
            TrafficRoute* leaving = lanes.leaving[static_cast<int>(to)];
            if (!leaving || Opposite(from, to)) continue;
            const glm::vec3 end = centre + Outward(to) * (HalfRoad + TurnApproach) + RightOf(to) * LaneOffset;
            const bool straight = from == to;
            const glm::vec3 corner = centre + RightOf(from) * LaneOffset + RightOf(to) * LaneOffset;
            std::vector<glm::vec3> points = straight ? std::vector<glm::vec3>{begin, end} : TurnPoints(begin, corner, end);
            auto& road = RoadBuilder::BuildRoad(crossing->Transform(), "Turn", points, 2.0f * LaneOffset,
                                                straight ? StreetSpeed : TurnSpeed);
            TrafficRoute& route = RoadBuilder::AddRoute(road, TrafficRoutePolarity::Positive, 0.0f, !straight);
            turns.push_back({&route, from, std::move(points)});
            choices.push_back(&route);
            into[static_cast<int>(to)].push_back(&route);
        }
        RoadBuilder::Split(*arriving, choices);
    }
    for (Heading to : Headings)
        if (TrafficRoute* leaving = lanes.leaving[static_cast<int>(to)]; leaving && !into[static_cast<int>(to)].empty())
            RoadBuilder::Merge(into[static_cast<int>(to)], *leaving);

    // Every lane waits for the crossing lanes to be empty; a lane of a later arriving direction also waits
    // while a car of an earlier direction is about to enter a crossing lane, so two cars never both go.
    for (TurnLane& lane : turns)
        for (const TurnLane& other : turns) {
            if (other.from == lane.from || !Conflict(lane, other)) continue;
            lane.route->mustBeEmptyRoutes.emplace_back(other.route);
            if (static_cast<int>(other.from) < static_cast<int>(lane.from))
                lane.route->noWaiterRoutes.emplace_back(other.route);
        }
}

// The tester that looks for free places for new traffic, its boxes a car's length and lane wide.
std::shared_ptr<Engine::Template> TrafficTesterTemplate() {
    static const auto recipe = std::make_shared<Engine::Template>("TrafficTester", [](Engine::GameObject& root) {
        // Low boxes: the city's ground is not on the ground layer, so a new car is put at a box's centre.
        root.AddComponent<Vehicles::TrafficTester>()->halfSize = {3.0f, 1.0f, 6.0f};
    });
    return recipe;
}

}  // namespace

void BuildCityRoads() {
    Engine::GameObject* roads = Engine::GameObject::Create("Roads");
    roads->SetActive(false);
    std::vector<std::vector<CrossroadsLanes>> crossroads(Lines, std::vector<CrossroadsLanes>(Lines));
    for (int column = 0; column < Lines; ++column)
        for (int row = 0; row < Lines; ++row) {
            if (row + 1 < Lines) BuildStreet(roads->Transform(), column, row, Side::North, crossroads);
            if (column + 1 < Lines) BuildStreet(roads->Transform(), column, row, Side::East, crossroads);
        }
    for (int column = 0; column < Lines; ++column)
        for (int row = 0; row < Lines; ++row)
            BuildCrossroads(roads->Transform(), Crossing(column, row), crossroads[column][row]);
    roads->AddComponent<Vehicles::RoadsContainer>();
    roads->SetActive(true);
    // The segments' colliders only mark the roads for the spawn search: nothing collides with them.
    for (int layer = 0; layer < 32; ++layer) Engine::Physics::IgnoreLayerCollision(Layers::TrafficNode, layer);

    Engine::GameObject::Create("VehiclesManager")->AddComponent<Vehicles::VehiclesManager>();
    Engine::GameObject* traffic = Engine::GameObject::Create("TrafficManager");
    traffic->SetActive(false);
    traffic->AddComponent<Vehicles::TrafficManager>()->trafficTesterPrefab = TrafficTesterTemplate();
    traffic->SetActive(true);
}

}  // namespace App::Content
