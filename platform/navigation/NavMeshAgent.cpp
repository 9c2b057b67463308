/*
 * Walks an object over the navigation mesh along a Detour path corridor, one Simulate call per
 * step. A step places the agent if its mesh changed, follows outside moves of the transform,
 * requests a new path where the old one broke, plans if the budget allows, then steers and writes
 * the transform. SetDestination and the filter setters only mark a path as pending, and PlanPath
 * searches later. The corridor's polygon references belong to one mesh, so its serial is compared
 * with the current mesh before they are used. The remaining distance after a move is measured only
 * when asked for, from a copy of the corridor.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <recastnavigation/DetourPathCorridor.h>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/internal/DetourMesh.h"
#include "platform/navigation/internal/RecastSpace.h"

namespace Engine {

using NavDetail::FromRecast;
using NavDetail::ToRecast;

namespace {

// How many corners are looked up ahead of the agent. This bounds the cost of a step on a long
// route; FindCorners estimates what lies beyond.
constexpr int SteeringCorners = 16;
// Closer than this to the end of its path the agent has arrived.
constexpr float ArrivalEpsilon = 0.01f;

// Hands the value back so that a setter can check and assign in one expression; when it throws,
// the field keeps its old value. NaN fails the negated comparison.
float RequireNotNegative(float value, const char* what) {
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(std::string("NavMeshAgent: ") + what + " must be finite and not negative, got " +
                                    std::to_string(value));
    return value;
}

// Goes straight to the target once it is within maxDelta, so it does not overshoot: from 0 toward
// 10 by 3 gives 3, from 8 it gives 10. The zero test prevents a division by zero when maxDelta is
// negative.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 delta = target - current;
    float length = glm::length(delta);
    if (length <= maxDelta || length == 0.0f) return target;
    return current + delta / length * maxDelta;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct CornersAhead {
    int count = 0;
    // From the corridor's position over the corners to its target.
    float distance = 0.0f;
};

// Adds up the legs from the corridor's position: with the agent at the origin and corners at (3,
// 0, 0) and (3, 0, 4), the distance is 3 + 4 = 7. Detour drops corners the agent is practically
// standing on, so the count can be 0 at the end of a path.
CornersAhead FindCorners(dtPathCorridor& corridor, dtNavMeshQuery& query, const dtQueryFilter& filter,
                         float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys) {
    CornersAhead ahead;
    ahead.count = corridor.findCorners(cornerVerts, cornerFlags, cornerPolys, SteeringCorners, &query, &filter);
    glm::vec3 from = FromRecast(corridor.getPos());
    for (int i = 0; i < ahead.count; ++i) {
        glm::vec3 corner = FromRecast(&cornerVerts[i * 3]);
        ahead.distance += glm::distance(from, corner);
        from = corner;
    }
    // Without the end flag the last corner found is not the target, and the rest is added as a
    // straight line. The sum is then a lower estimate that becomes exact as the end comes within
    // the corners looked up.
    if (ahead.count > 0 && !(cornerFlags[ahead.count - 1] & DT_STRAIGHTPATH_END))
        ahead.distance += glm::distance(from, FromRecast(corridor.getTarget()));
    return ahead;
}

}  // namespace

// The agent's Detour state and bookkeeping. Each agent owns one, and a copied agent starts with a
// fresh one.
struct NavMeshAgent::Runtime {
    // Its first polygon is the one the agent stands on, so it holds at least that polygon while
    // the agent is placed, even without a path.
    dtPathCorridor corridor;
    // Serial of the mesh the agent is placed on; 0 while it is not placed.
    long long meshSerial = 0;
    // Survives a failed plan, so a later change of mesh, area mask or cost can try the same
    // destination again. ResetPath clears it.
    bool hasDestination = false;
    // Where the agent last put the object. A transform that differs from it was moved by something
    // else, and Simulate then moves the agent after it.
    glm::vec3 lastWrittenPosition{0.0f};

    // The corridor as the last move left it, while its remaining distance is still to be measured: the walker
    // moves the live corridor on before anyone reads the distance, if anyone does.
    dtPathCorridor deferredCorridor;
    dtQueryFilter deferredFilter;
    // The mesh may be replaced before the distance is read, so the copy remembers which one its
    // polygons belong to.
    long long deferredMeshSerial = 0;
    bool distanceDeferred = false;

    Runtime() {
        corridor.init(NavDetail::MaxPathPolygons);
        // Loading a corridor wants room beyond its length, and a move may fill the live one to the brim.
        deferredCorridor.init(NavDetail::MaxPathPolygons + 1);
    }

    // A copy of the corridor, for the distance to be measured later.
    void DeferDistance(const dtQueryFilter& filter) {
        // The reset sets the position and first polygon, which setCorridor does not touch; without
        // it the distance would be measured from an older position.
        deferredCorridor.reset(corridor.getFirstPoly(), corridor.getPos());
        deferredCorridor.setCorridor(corridor.getTarget(), corridor.getPath(), corridor.getPathCount());
        deferredFilter = filter;
        deferredMeshSerial = meshSerial;
        distanceDeferred = true;
    }
};

NavMeshAgent::NavMeshAgent() : runtime(std::make_unique<Runtime>()) {}

// Copies the settings and the stopped state, not the placement, path, destination or velocity. The
// copy gets its own place on the mesh in OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      autoRepath(other.autoRepath),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      agentTypeId(other.agentTypeId),
      areaMask(other.areaMask),
      areaCosts(other.areaCosts),
      stopped(other.stopped),
      runtime(std::make_unique<Runtime>()) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::SetSpeed(float value) { speed = RequireNotNegative(value, "speed"); }
void NavMeshAgent::SetAcceleration(float value) { acceleration = RequireNotNegative(value, "acceleration"); }
void NavMeshAgent::SetAngularSpeed(float value) { angularSpeed = RequireNotNegative(value, "angular speed"); }
void NavMeshAgent::SetStoppingDistance(float value) {
    stoppingDistance = RequireNotNegative(value, "stopping distance");
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    // Switching it back on moves the object to where the agent is.
    if (value && !updatePosition && IsOnNavMesh()) {
        Transform().SetPosition(nextPosition);
        // Recording the write keeps the next Simulate from taking it for an outside move.
        runtime->lastWrittenPosition = nextPosition;
    }
    updatePosition = value;
}

void NavMeshAgent::SetAgentTypeId(int value) {
    if (value == agentTypeId) return;
    agentTypeId = value;
    // Another agent type means another mesh, so the corridor's polygons no longer apply. The next
    // Simulate places the agent there, and the pending flag set below carries the destination
    // across.
    runtime->meshSerial = 0;
    hasPath = false;
    RequestRepath();
}

void NavMeshAgent::SetAreaMask(int mask) {
    areaMask = mask;
    RequestRepath();
}

float NavMeshAgent::GetAreaCost(int area) const {
    NavMeshAreas::Require(area, "NavMeshAgent::GetAreaCost");
    return areaCosts[area];
}

void NavMeshAgent::SetAreaCost(int area, float cost) {
    NavMeshAreas::Require(area, "NavMeshAgent::SetAreaCost");
    areaCosts[area] = RequireNotNegative(cost, "an area cost");
    RequestRepath();
}

NavMeshQueryFilter NavMeshAgent::Filter() const {
    NavMeshQueryFilter filter;
    filter.areaMask = areaMask;
    filter.areaCosts = areaCosts;
    return filter;
}

// Null when there is no current world, no navigation module or no mesh for this agent type.
NavMesh* NavMeshAgent::CurrentMesh() const {
    if (!World::HasCurrent()) return nullptr;
    NavigationWorld* navigation = World::Current().FindModule<NavigationWorld>();
    return navigation ? navigation->Mesh(agentTypeId) : nullptr;
}

bool NavMeshAgent::IsOnNavMesh() const { return runtime->meshSerial != 0 && PlacedOn(CurrentMesh()); }

// Compares serials rather than pointers, so a replacement mesh is noticed even if it lands at the
// old address. Taking the mesh as a parameter lets Simulate look it up once per step.
bool NavMeshAgent::PlacedOn(const NavMesh* mesh) const {
    return runtime->meshSerial != 0 && mesh && mesh->Internals().serial == runtime->meshSerial;
}

// Starts a new one-polygon corridor at the mesh point nearest to the position. On failure the
// agent is left unplaced. The path is dropped in either case, so a caller that wants to continue
// must read hasPath before the call and request a new path after it.
bool NavMeshAgent::Place(const glm::vec3& position) {
    hasPath = false;
    runtime->meshSerial = 0;
    NavMesh* mesh = CurrentMesh();
    if (!mesh) return false;
    NavMesh::Impl& impl = mesh->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    glm::vec3 nearest;
    dtPolyRef ref = impl.Nearest(position, impl.PlacementExtents(), filter, nearest);
    if (!ref) return false;
    float p[3];
    ToRecast(nearest, p);
    runtime->corridor.reset(ref, p);
    runtime->meshSerial = impl.serial;
    nextPosition = nearest;
    return true;
}

// Only marks the need, so several changes within one step cost a single search. Without a
// destination it does nothing.
void NavMeshAgent::RequestRepath() {
    if (runtime->hasDestination) pathPending = true;
}

// True means that the mesh has a point near the target, not that it can be reached; that shows in
// the path status after planning. Until then the agent keeps following its old path, and a false
// return leaves that path and the old destination alone.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled() || !IsOnNavMesh()) {
        Debug::LogError("NavMeshAgent {0}: SetDestination needs an enabled agent placed on the navigation mesh",
                        ToString());
        return false;
    }
    NavMesh::Impl& impl = CurrentMesh()->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    glm::vec3 nearest;
    // The box is twice the placement size: radius 0.5 and height 2 give half sizes of 1, 2, 1,
    // doubled to 2, 4, 2.
    if (!impl.Nearest(target, impl.PlacementExtents() * 2.0f, filter, nearest)) return false;
    destination = nearest;
    runtime->hasDestination = true;
    pathPending = true;
    return true;
}

// Requires a placed agent, since the current mesh is used without a null check. The search starts
// from the corridor's own polygon and needs no lookup for it.
void NavMeshAgent::PlanPath() {
    pathPending = false;
    NavMesh::Impl& impl = CurrentMesh()->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    dtPathCorridor& corridor = runtime->corridor;
    glm::vec3 start = FromRecast(corridor.getPos());
    glm::vec3 end;
    // The destination is looked up again because carving may have replaced its polygon since it
    // was set.
    dtPolyRef endRef = impl.Nearest(destination, impl.PlacementExtents() * 2.0f, filter, end);
    NavMeshPath path;
    if (!endRef || !impl.FindPath(start, corridor.getFirstPoly(), end, endRef, filter, path)) {
        // Shrinks the corridor to the agent's own polygon, so no part of the old route is left to
        // follow.
        corridor.reset(corridor.getFirstPoly(), corridor.getPos());
        hasPath = false;
        pathStatus = NavMeshPathStatus::Invalid;
        SetRemainingDistance(0.0f);
        return;
    }
    float target[3];
    // For a partial path the last corner is the closest reachable point, not the destination. The
    // corridor's target must lie on its last polygon.
    ToRecast(path.corners.back(), target);
    corridor.setCorridor(target, path.polygons.data(), static_cast<int>(path.polygons.size()));
    hasPath = true;
    pathStatus = path.status;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!IsActiveAndEnabled() || !IsOnNavMesh() || path.status == NavMeshPathStatus::Invalid ||
        path.polygons.empty() || path.corners.empty() || path.meshSerial != runtime->meshSerial)
        return false;
    NavMesh::Impl& impl = CurrentMesh()->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    // The agent may have walked on since the path was computed, so the polygons behind it are cut
    // off: with a path of 4, 8, 15, 16 and the agent on 15, the corridor becomes 15, 16. An agent
    // standing off the path is refused.
    auto here = std::find(path.polygons.begin(), path.polygons.end(), runtime->corridor.getFirstPoly());
    if (here == path.polygons.end()) return false;
    // Carving keeps the mesh serial but replaces polygons, and the agent's filter may differ from
    // the one used for the path, so the remaining polygons are checked one by one.
    for (auto it = here; it != path.polygons.end(); ++it)
        if (!impl.query->isValidPolyRef(*it, &filter)) return false;
    float target[3];
    ToRecast(path.corners.back(), target);
    runtime->corridor.setCorridor(target, &*here, static_cast<int>(path.polygons.end() - here));
    destination = path.corners.back();
    runtime->hasDestination = true;
    hasPath = true;
    pathPending = false;
    pathStatus = path.status;
    return true;
}

// Plans from where the agent stands without changing its own route. The target is sought in the
// plain placement box, half the size that SetDestination uses.
bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
    path.ClearCorners();
    if (!IsOnNavMesh()) return false;
    NavMesh::Impl& impl = CurrentMesh()->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    glm::vec3 end;
    dtPolyRef endRef = impl.Nearest(target, impl.PlacementExtents(), filter, end);
    if (!endRef) return false;
    return impl.FindPath(FromRecast(runtime->corridor.getPos()), runtime->corridor.getFirstPoly(), end, endRef,
                         filter, path);
}

// Leaves the velocity alone, so a moving agent brakes in Steer at its acceleration; Warp and
// OnDisable zero it themselves.
void NavMeshAgent::ResetPath() {
    runtime->hasDestination = false;
    pathPending = false;
    hasPath = false;
    pathStatus = NavMeshPathStatus::Invalid;
    SetRemainingDistance(0.0f);
    if (IsOnNavMesh()) runtime->corridor.reset(runtime->corridor.getFirstPoly(), runtime->corridor.getPos());
}

float NavMeshAgent::RemainingDistance() const {
    SettleRemainingDistance();
    return remainingDistance;
}

// Cancels a deferred measurement, which would otherwise overwrite the new value at the next read.
void NavMeshAgent::SetRemainingDistance(float value) {
    runtime->distanceDeferred = false;
    remainingDistance = value;
}

// Measures the copied corridor at most once per deferral, as the flag is cleared first. If the
// mesh it belongs to is gone, the last known distance stands.
void NavMeshAgent::SettleRemainingDistance() const {
    Runtime& r = *runtime;
    if (!r.distanceDeferred) return;
    r.distanceDeferred = false;
    NavigationWorld* navigation = World::HasCurrent() ? World::Current().FindModule<NavigationWorld>() : nullptr;
    NavMesh* mesh = navigation ? navigation->MeshBySerial(r.deferredMeshSerial) : nullptr;
    if (!mesh) return;
    float cornerVerts[SteeringCorners * 3];
    unsigned char cornerFlags[SteeringCorners];
    dtPolyRef cornerPolys[SteeringCorners];
    remainingDistance = FindCorners(r.deferredCorridor, *mesh->Internals().query, r.deferredFilter, cornerVerts,
                                    cornerFlags, cornerPolys)
                            .distance;
}

NavMeshPath NavMeshAgent::Path() const {
    NavMeshPath path;
    if (!hasPath || !IsOnNavMesh()) return path;
    const dtPathCorridor& corridor = runtime->corridor;
    NavMesh::Impl& impl = CurrentMesh()->Internals();
    // Corners are recomputed from the live corridor, so the returned path begins at the agent's
    // present position rather than where it was planned.
    impl.Corners(FromRecast(corridor.getPos()), FromRecast(corridor.getTarget()), corridor.getPath(),
                 corridor.getPathCount(), path.corners);
    path.polygons.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    path.status = pathStatus;
    path.meshSerial = runtime->meshSerial;
    return path;
}

void NavMeshAgent::SetNextPosition(const glm::vec3& position) {
    NavMesh* mesh = runtime->meshSerial != 0 ? CurrentMesh() : nullptr;
    if (!PlacedOn(mesh)) {
        // Kept unsnapped while unplaced; with updatePosition off, Simulate tries to place the
        // agent at this point.
        nextPosition = position;
        return;
    }
    NavMesh::Impl& impl = mesh->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    float p[3];
    ToRecast(position, p);
    // Slides along the surface and stops at walls, so the position reached can fall short of the
    // one asked for.
    runtime->corridor.movePosition(p, impl.query.get(), &filter);
    glm::vec3 reached = FromRecast(runtime->corridor.getPos());
    // A walk along the surface cannot follow a jump or a teleport of the body: place the agent anew there.
    if (HorizontalDistance(reached, position) > std::max(1.0f, impl.settings.agentRadius * 2.0f)) {
        // Read before Place clears hasPath, so that an agent on its way resumes toward its
        // destination from the new spot.
        bool wanted = hasPath || pathPending;
        if (Place(position) && wanted) RequestRepath();
        return;
    }
    nextPosition = reached;
}

// Drops path, destination and speed. If no mesh is near the position, the agent also loses its old
// place.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!IsActiveAndEnabled() || !Place(position)) return false;
    ResetPath();
    velocity = glm::vec3(0.0f);
    desiredVelocity = glm::vec3(0.0f);
    if (updatePosition) {
        Transform().SetPosition(nextPosition);
        runtime->lastWrittenPosition = nextPosition;
    }
    return true;
}

void NavMeshAgent::OnEnable() {
    World::Current().Module<NavigationWorld>().Register(*this);
    velocity = desiredVelocity = glm::vec3(0.0f);
    // Records the object's own position, not the snapped one, so the first Simulate sees no
    // outside move. A failed placement is tried again in Simulate.
    if (Place(Transform().Position())) runtime->lastWrittenPosition = Transform().Position();
}

void NavMeshAgent::OnDisable() {
    World::Current().Module<NavigationWorld>().Unregister(*this);
    // Must come before the serial is cleared, since ResetPath trims the corridor only while the
    // agent is placed.
    ResetPath();
    runtime->meshSerial = 0;
    velocity = desiredVelocity = glm::vec3(0.0f);
}

// planningBudget counts the path searches still allowed and drops by one for a plan. The result
// tells whether this agent still waits for one; meanwhile it goes on along the path it has.
bool NavMeshAgent::Simulate(float deltaTime, int& planningBudget) {
    NavMesh* mesh = CurrentMesh();
    if (mesh && runtime->meshSerial != mesh->Internals().serial) {
        // Not placed yet, or the mesh was replaced.
        bool wanted = hasPath || pathPending;
        if (Place(updatePosition ? Transform().Position() : nextPosition) && wanted) RequestRepath();
    }
    if (!PlacedOn(mesh)) {
        hasPath = false;
        velocity = desiredVelocity = glm::vec3(0.0f);
        return false;
    }
    if (updatePosition && Transform().Position() != runtime->lastWrittenPosition) SetNextPosition(Transform().Position());
    // Following a jump may have placed the agent anew and failed.
    if (!PlacedOn(mesh)) return false;

    NavMesh::Impl& impl = mesh->Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    dtPathCorridor& corridor = runtime->corridor;
    // Carving rebuilds tiles, which invalidates the polygons of every corridor through them.
    bool placeLost = !impl.query->isValidPolyRef(corridor.getFirstPoly(), &filter);
    // A path that is about to be replanned need not be checked. Validity includes the filter, so
    // an area that is no longer allowed breaks the path as a rebuilt tile does.
    bool pathLost = hasPath && !pathPending && !corridor.isValid(corridor.getPathCount(), impl.query.get(), &filter);
    if (placeLost || pathLost) {
        // Saved before Place clears it, as it decides between dropping the route and replanning
        // it.
        bool following = hasPath;
        if (placeLost && !Place(nextPosition)) return false;
        if (following && !autoRepath)
            ResetPath();
        else
            RequestRepath();
    }
    if (pathPending && planningBudget > 0) {
        --planningBudget;
        PlanPath();
    }
    // Comes after planning, so a new path already steers the agent in this step.
    Steer(*mesh, deltaTime);
    ApplyToTransform(deltaTime);
    return pathPending;
}

// Chooses a desired velocity toward the next corner, lets the velocity approach it within the
// acceleration, and moves the corridor by the result. Without a path, when stopped or on arrival,
// the desired velocity stays zero and the agent coasts to rest.
void NavMeshAgent::Steer(NavMesh& mesh, float deltaTime) {
    NavMesh::Impl& impl = mesh.Internals();
    dtQueryFilter filter = NavDetail::ToDetourFilter(Filter());
    dtPathCorridor& corridor = runtime->corridor;

    float cornerVerts[SteeringCorners * 3];
    unsigned char cornerFlags[SteeringCorners];
    dtPolyRef cornerPolys[SteeringCorners];

    desiredVelocity = glm::vec3(0.0f);
    glm::vec3 position = FromRecast(corridor.getPos());
    bool nextIsEnd = false;
    float toNextCorner = 0.0f;
    if (hasPath) {
        auto [count, distance] = FindCorners(corridor, *impl.query, filter, cornerVerts, cornerFlags, cornerPolys);
        SetRemainingDistance(count > 0 ? distance : 0.0f);
        if (count > 0 && !stopped && remainingDistance > std::max(stoppingDistance, ArrivalEpsilon)) {
            glm::vec3 corner = FromRecast(cornerVerts);
            glm::vec3 toCorner = corner - position;
            toNextCorner = glm::length(toCorner);
            nextIsEnd = (cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
            // Braking so that the agent can stop at the end (or at its stopping distance) at its acceleration.
            float brakingSpeed = std::sqrt(2.0f * acceleration * std::max(0.0f, remainingDistance - stoppingDistance));
            // The braking speed follows v = sqrt(2 * a * d). With acceleration 8 and 4 units left
            // before the stopping distance it is 8, so a speed of 3.5 rules; with 0.25 left it is
            // 2 and the agent slows down.
            float desiredSpeed = std::min(speed, brakingSpeed);
            if (toNextCorner > 0.0f) desiredVelocity = toCorner / toNextCorner * desiredSpeed;
        }
    }

    velocity = MoveTowards(velocity, desiredVelocity, acceleration * deltaTime);
    if (deltaTime > 0.0f && glm::length(velocity) > 0.0f) {
        glm::vec3 step = velocity * deltaTime;
        // Keeps the last step from running past the end: a step of 0.2 with 0.05 left is cut to
        // 0.05.
        if (nextIsEnd && glm::length(step) > toNextCorner) step = step / glm::length(step) * toNextCorner;
        float target[3];
        ToRecast(position + step, target);
        corridor.movePosition(target, impl.query.get(), &filter);
        glm::vec3 reached = FromRecast(corridor.getPos());
        // Taken from the distance really covered, so an agent held by a wall reports a low speed
        // instead of the one it wanted.
        velocity = (reached - position) / deltaTime;
        // The distance measured above is from before the move. The copy lets a reader get the
        // newer one without a second corner search in every step.
        if (hasPath) runtime->DeferDistance(filter);
    }
    nextPosition = FromRecast(corridor.getPos());
}

void NavMeshAgent::ApplyToTransform(float deltaTime) {
    Engine::Transform& transform = Transform();
    if (updatePosition) {
        transform.SetPosition(nextPosition);
        runtime->lastWrittenPosition = nextPosition;
    }
    // The second component holds the world's z. The object turns toward its real movement, and
    // below a speed of 0.05 it keeps its facing, because so small a velocity gives no steady
    // direction.
    glm::vec2 heading(velocity.x, velocity.z);
    if (!updateRotation || glm::length(heading) < 0.05f) return;
    glm::vec3 forward = transform.Forward();
    // With x first and z second, atan2 gives the yaw from +Z toward +X: a forward of (1, 0, 0) is
    // 90 degrees.
    float current = std::atan2(forward.x, forward.z);
    float wanted = std::atan2(heading.x, heading.y);
    // Brings the difference into half a turn either way, so the agent takes the short way round:
    // from 170 to -170 degrees the raw -340 becomes 20.
    float delta = std::remainder(wanted - current, 2.0f * std::numbers::pi_v<float>);
    float maxTurn = glm::radians(angularSpeed) * deltaTime;
    // An angular speed of 120 degrees and a step of 0.02 seconds allow a turn of 2.4 degrees.
    float yaw = current + std::clamp(delta, -maxTurn, maxTurn);
    // Built from the yaw alone, so any pitch or roll of the object is removed.
    transform.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Engine
