/*
 * Builds roads as scene objects and links their segments, lanes and connectors in both directions.
 * A road has to exist before lanes are added to it, and lanes before Split or Merge joins them.
 * Within BuildRoad the chain is linked and measured first, because the colliders take their size
 * from the measured lengths. The scene owns what is made; the returned references are for further
 * wiring.
 */
#include "vehicles/traffic/RoadBuilder.h"

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/traffic/Road.h"
#include "vehicles/traffic/RoadSegment.h"
#include "vehicles/traffic/RouteConnector.h"
#include "vehicles/traffic/TrafficRoute.h"

namespace App::Vehicles {

namespace {

// The segment's collider covers it from its beginning to its end; a trigger, so that cars drive through it.
void AddSegmentCollider(RoadSegment& segment, float width) {
    // A segment's origin is its beginning, so the box is moved forward by half the length: for 100
    // m the centre is at z 50 and the box spans 0 to 100.
    auto* collider = segment.GameObject().AddComponent<Engine::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetCenter({0.0f, 0.0f, segment.Length() / 2.0f});
    collider->SetSize({width, 2.0f * RoadBuilder::ColliderHalfHeight, segment.Length()});
}

}  // namespace

Road& RoadBuilder::BuildRoad(Engine::Transform& parent, const std::string& name, const std::vector<glm::vec3>& points,
                             float width, float maxSpeed) {
    Engine::GameObject* roadObject = Engine::GameObject::Create(name, &parent);
    auto* road = roadObject->AddComponent<Road>();
    std::vector<RoadSegment*> segments;
    // Each point but the last begins a segment. Writing i + 1 also keeps the unsigned comparison
    // right for an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Engine::GameObject* segmentObject = Engine::GameObject::Create("RoadSegment", &roadObject->Transform());
        segmentObject->SetLayer(Layers::TrafficNode);
        segmentObject->Transform().SetPosition(points[i]);
        auto* segment = segmentObject->AddComponent<RoadSegment>();
        segment->maxSpeed = maxSpeed;
        segment->road = road;
        if (!segments.empty()) {
            segment->previousSegment = segments.back();
            segments.back()->nextSegment = segment;
        }
        segments.push_back(segment);
    }
    // With fewer than two points the road stays without segments and its length is zero.
    if (segments.empty()) return *road;
    RoadSegment& last = *segments.back();
    // The last segment has no successor to mark its end, so it stores the end point in its own
    // space. It must be turned first, as the conversion depends on its rotation: from z 50 to 150
    // the result is (0, 0, 100).
    last.Transform().LookAt(points.back());
    last.endPoint = last.Transform().InverseTransformPoint(points.back());
    road->firstRoadSegment = segments.front();
    road->lastRoadSegment = &last;
    // The road was created before its chain existed, so its sums are worked out again here.
    road->SetUp();
    for (RoadSegment* segment : segments) AddSegmentCollider(*segment, width);
    return *road;
}

TrafficRoute& RoadBuilder::AddRoute(Road& road, TrafficRoutePolarity polarity, float offset, bool sharpCurved) {
    auto* route = road.GameObject().AddComponent<TrafficRoute>();
    route->road = &road;
    route->polarity = polarity;
    route->offset = offset;
    route->sharpCurved = sharpCurved;
    road.routes.emplace_back(route);
    return *route;
}

// The connector sits on the mother's object and is entered at the mother's end and at each child's
// beginning, replacing any connector set there before.
RouteConnector& RoadBuilder::Split(TrafficRoute& mother, const std::vector<TrafficRoute*>& children) {
    auto* connector = mother.GameObject().AddComponent<RouteConnector>();
    connector->motherRoute = &mother;
    mother.endConnector = connector;
    for (TrafficRoute* child : children) {
        connector->childRoutes.emplace_back(child);
        child->beginConnector = connector;
    }
    return *connector;
}

// The mirror image of Split: the routes listed as children are the incoming ones, joined at their
// ends to the mother's beginning.
RouteConnector& RoadBuilder::Merge(const std::vector<TrafficRoute*>& routes, TrafficRoute& mother) {
    auto* connector = mother.GameObject().AddComponent<RouteConnector>();
    connector->motherRoute = &mother;
    mother.beginConnector = connector;
    for (TrafficRoute* route : routes) {
        connector->childRoutes.emplace_back(route);
        route->endConnector = connector;
    }
    return *connector;
}

}  // namespace App::Vehicles
