/*
 * Answers rays, shape sweeps and overlap tests against the current world's physics state, and
 * changes settings such as gravity and which things collide. A public query makes a temporary
 * Bullet shape if it needs one and passes it to Ray, Sweep or Overlap. These fetch the state
 * through Current(), which calls EnsureSynced() first, and run the internal query with a filter.
 * First and CopyInto then turn the resulting vector into the bool or count the caller wants. The
 * settings reach the same state without that sync.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

using namespace PhysicsDetail;

// Null when the hit holds no collider, as in a default RaycastHit.
GameObject* RaycastHit::GameObject() const { return collider ? &collider->GameObject() : nullptr; }
Transform* RaycastHit::Transform() const { return collider ? &collider->Transform() : nullptr; }

namespace {

// Caps the length of a cast. An infinite distance times a zero direction component would give NaN
// end points.
constexpr float LongestQuery = 100000.0f;

// Queries must get the state here rather than from Internal() directly, or they could run before
// EnsureSynced() has done its work.
State& Current() {
    State& state = World::Current().Module<PhysicsWorld>().Internal();
    state.EnsureSynced();
    return state;
}

QueryFilter FilterFor(const State& state, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    // The state resolves the caller's trigger choice to a plain yes or no, so the query itself
    // need not know the world's setting.
    filter.triggers = state.HitsTriggers(triggers);
    return filter;
}

// Guards the row index and the bit shift in IgnoreLayerCollision, both of which need a layer from
// 0 to 31.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::Count) throw std::out_of_range("A layer is a number from 0 to 31.");
}

// Normalised direction and finite length of a cast; false when it cannot hit anything.
bool CastLine(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length) {
    float magnitude = glm::length(direction);
    // The negated comparisons also turn away NaN. A direction shorter than 1e-6 has no dependable
    // heading, and dividing by zero would spoil the unit vector.
    if (!(magnitude > 1e-6f) || !(maxDistance > 0.0f)) return false;
    // The direction's length does not scale the reach: (0, -2, 0) with a distance of 5 becomes (0,
    // -1, 0) with length 5.
    unit = direction / magnitude;
    length = std::min(maxDistance, LongestQuery);
    return true;
}

// Hits that do not fit are dropped without notice: 5 hits into a span of 3 copy the first 3 and
// return 3.
int CopyInto(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

// Has no bound of its own, unlike the overload for hits. Callers must have gathered with
// results.size() as the limit, so that found fits the span.
int CopyInto(const std::vector<Collider*>& found, std::span<Collider*> results) {
    std::copy(found.begin(), found.end(), results.begin());
    return static_cast<int>(found.size());
}

std::vector<RaycastHit> Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> hits;
    glm::vec3 unit;
    float length;
    // A cast that cannot hit returns empty before the state is fetched, so it causes no sync
    // either.
    if (!CastLine(direction, maxDistance, unit, length)) return hits;
    State& state = Current();
    QueryRay(state, origin, unit, length, FilterFor(state, layerMask, triggers), all, hits);
    return hits;
}

// The shape version of Ray, with the same early exit. The rotation sets the shape's pose, while
// the direction says where it travels, so the two are independent.
std::vector<RaycastHit> Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                              const glm::vec3& direction, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> hits;
    glm::vec3 unit;
    float length;
    if (!CastLine(direction, maxDistance, unit, length)) return hits;
    State& state = Current();
    QuerySweep(state, shape, origin, rotation, unit, length, FilterFor(state, layerMask, triggers), all, hits);
    return hits;
}

// Tests one pose without movement, so there is no direction to check. The limit tells the query
// how many colliders are wanted: 1 for a yes or no, the span's size for a NonAlloc call, or the
// largest size_t for no practical limit.
std::vector<Collider*> Overlap(const btCollisionShape& shape, const glm::vec3& position, const glm::quat& rotation,
                               std::size_t limit, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    State& state = Current();
    QueryOverlap(state, shape, position, rotation, FilterFor(state, layerMask, triggers), limit, found);
    return found;
}

// A capsule between two end-sphere centres, with its pose.
struct CapsuleProbe {
    // Bullet's capsule height is the distance between the sphere centres, without the caps. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give centre (0, 1, 0) and height 2, for a full
    // length of 3.
    CapsuleProbe(const glm::vec3& a, const glm::vec3& b, float radius)
        : center((a + b) * 0.5f), shape(radius, glm::length(b - a)) {
        glm::vec3 axis = b - a;
        float length = glm::length(axis);
        // Bullet's btCapsuleShape stands along y, so y is turned onto the axis. When the points
        // coincide there is no axis to divide by; the shape is then a sphere and any rotation will
        // do.
        rotation = length > 1e-6f ? glm::rotation(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
    }
    glm::vec3 center;
    glm::quat rotation;
    btCapsuleShape shape;
};

btBoxShape BoxProbe(const glm::vec3& halfExtents) {
    // The absolute value makes a negative half extent count as its positive size.
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    float smallest = std::min({std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)});
    // Bullet keeps its margin inside the box, so the usual 0.04 would be thicker than a thin box
    // itself. Half extents (1, 0.02, 1) get a margin of 0.01, while (1, 1, 1) would get 0.5 and is
    // held to 0.04.
    box.setMargin(std::clamp(smallest * 0.5f, 0.0001f, 0.04f));
    return box;
}

// Leaves the caller's hit untouched when there is none, so it may be read only after a true
// result.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace

glm::vec3 Physics::Gravity() { return World::Current().Module<PhysicsWorld>().Internal().gravity; }

void Physics::SetGravity(const glm::vec3& value) {
    State& state = World::Current().Module<PhysicsWorld>().Internal();
    state.gravity = value;
    state.dynamics->setGravity(ToBt(value));
    // Bullet stores gravity on each body as well as on the world, so existing bodies must be given
    // the new value. The loop passes over those that have UseGravity off.
    for (auto& body : state.bodies)
        if (body->rigidbody->UseGravity()) body->Rigid()->setGravity(ToBt(value));
}

bool Physics::QueriesHitTriggers() { return World::Current().Module<PhysicsWorld>().Internal().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool value) {
    World::Current().Module<PhysicsWorld>().Internal().queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both layers are checked before either row changes, so a bad number cannot leave the table
    // half updated.
    CheckLayer(layer1);
    CheckLayer(layer2);
    State& state = World::Current().Module<PhysicsWorld>().Internal();
    auto set = [&](int a, int b) {
        // A row holds the layers that its own layer does collide with, so ignoring clears a bit.
        // For layers 3 and 5, row 3 changes bit 5 (value 32) and row 5 changes bit 3 (value 8).
        // Writing both keeps the table symmetric.
        std::uint32_t bit = 1u << b;
        auto& row = state.layerCollides[static_cast<std::size_t>(a)];
        row = ignore ? (row & ~bit) : (row | bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Bodies already in the simulation are added again, so that the new table applies to pairs
    // that were formed earlier.
    state.ReaddAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    return !World::Current().Module<PhysicsWorld>().Internal().LayersCollide(layer1, layer2);
}

// The pair is recorded even if a collider has no slot or owner at the moment; in that case there
// is just no body to add again.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    State& state = World::Current().Module<PhysicsWorld>().Internal();
    PairKey key = KeyOf(a, b);
    if (ignore) state.ignoredPairs.insert(key);
    else state.ignoredPairs.erase(key);
    // Cached pairs of the two go, so that the change shows in the next step.
    for (Collider* collider : {&a, &b})
        if (ColliderSlot* slot = state.SlotOf(*collider); slot && slot->owner) state.Readd(*slot->owner);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return World::Current().Module<PhysicsWorld>().Internal().IsIgnored(a, b);
}

void Physics::SyncTransforms() { World::Current().Module<PhysicsWorld>().Internal().SyncTransforms(false, 0.0f); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !Ray(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return First(Ray(origin, direction, maxDistance, layerMask, triggers, false), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return Ray(origin, direction, maxDistance, layerMask, triggers, true);
}

// The span bounds what is copied, not what is searched: all hits are first gathered in a vector,
// so this still allocates.
int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return CopyInto(Ray(origin, direction, maxDistance, layerMask, triggers, true), results);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// The difference can be passed as it is because Ray normalises it; the length goes along
// separately. From (0, 0, 0) to (3, 4, 0) the ray has direction (0.6, 0.8, 0) and length 5. Equal
// points give no direction, so the result is false.
bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    // A sphere looks the same from every side, so the identity rotation is enough.
    return First(Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, false), hit);
}

// GroundProbe relies on this form rather than SphereCast: it needs the further hits to get past
// the character's own body.
std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, true);
}

int Physics::SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    return CopyInto(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

// The orientation is held for the whole sweep; the box slides along the direction without turning.
bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction, RaycastHit& hit,
                      const glm::quat& orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxProbe(halfExtents);
    return First(Sweep(box, center, orientation, direction, maxDistance, layerMask, triggers, false), hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxProbe(halfExtents);
    return Sweep(box, center, orientation, direction, maxDistance, layerMask, triggers, true);
}

int Physics::BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                             std::span<RaycastHit> results, const glm::quat& orientation, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    return CopyInto(BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers), results);
}

// The probe reduces the two points to one centre and rotation, so both ends travel together.
// Swapping the points gives the same capsule.
bool Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    CapsuleProbe probe(point1, point2, radius);
    return First(Sweep(probe.shape, probe.center, probe.rotation, direction, maxDistance, layerMask, triggers, false), hit);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                const glm::vec3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    CapsuleProbe probe(point1, point2, radius);
    return Sweep(probe.shape, probe.center, probe.rotation, direction, maxDistance, layerMask, triggers, true);
}

int Physics::CapsuleCastNonAlloc(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 const glm::vec3& direction, std::span<RaycastHit> results, float maxDistance,
                                 int layerMask, QueryTriggerInteraction triggers) {
    return CopyInto(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    // Converting -1 to size_t gives its largest value, which here means no limit.
    return Overlap(sphere, center, glm::quat(1, 0, 0, 0), static_cast<std::size_t>(-1), layerMask, triggers);
}

// The span's size limits the gathering itself, which is also what keeps CopyInto in bounds. A
// return value equal to that size does not tell whether more colliders overlap.
int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    return CopyInto(Overlap(sphere, center, glm::quat(1, 0, 0, 0), results.size(), layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxProbe(halfExtents);
    return Overlap(box, center, orientation, static_cast<std::size_t>(-1), layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                                const glm::quat& orientation, int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxProbe(halfExtents);
    // The limit must be the size of this same span, since CopyInto does not check it.
    return CopyInto(Overlap(box, center, orientation, results.size(), layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                               int layerMask, QueryTriggerInteraction triggers) {
    CapsuleProbe probe(point1, point2, radius);
    return Overlap(probe.shape, probe.center, probe.rotation, static_cast<std::size_t>(-1), layerMask, triggers);
}

int Physics::OverlapCapsuleNonAlloc(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                    std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers) {
    CapsuleProbe probe(point1, point2, radius);
    return CopyInto(Overlap(probe.shape, probe.center, probe.rotation, results.size(), layerMask, triggers), results);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(radius);
    // One collider settles the answer, so the limit is 1.
    return !Overlap(sphere, center, glm::quat(1, 0, 0, 0), 1, layerMask, triggers).empty();
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxProbe(halfExtents);
    return !Overlap(box, center, orientation, 1, layerMask, triggers).empty();
}

}  // namespace Engine
