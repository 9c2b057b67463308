// Ray casts, shape casts and overlaps over the Bullet world.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine::PhysicsDetail {

// The coarse test, on a whole collision object before its shapes are tried. One shared bit is
// enough: layer bits 1001 pass a mask of 1000, so colliders of a compound still need the slot test
// below. A null skip excludes nothing.
bool QueryFilter::Accepts(const BodyEntry& entry) const {
    if (&entry == skip) return false;
    if ((entry.layerBits & layerMask) == 0) return false;
    return !(entry.IsTrigger() && !triggers);
}

// The fine test, on the one collider that was hit. It repeats the layer and trigger checks because
// the object may have passed on the layer of a sibling, and it drops slots whose collider is gone.
bool QueryFilter::Accepts(const ColliderSlot& slot) const {
    if (!slot.ref || (skip && slot.owner == skip)) return false;
    if (!LayerMask::Contains(layerMask, slot.layer)) return false;
    return !(slot.trigger && !triggers);
}

namespace {

// Stands in for Bullet's own group and mask comparison, which the overriding needsCollision
// methods don't call. Objects without an entry are turned away.
bool AcceptsProxy(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const BodyEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return entry && filter.Accepts(*entry);
}

// Bullet reports a compound's child index in m_triangleIndex, the same field that holds the
// triangle of a mesh. Without shape info, as for a plain convex shape, -1 is passed on.
ColliderSlot* SlotOfHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    BodyEntry* entry = EntryOf(object);
    if (!entry) return nullptr;
    return entry->SlotAt(info ? info->m_triangleIndex : -1);
}

// Texture coordinates and barycentric weights of a hit on a concave mesh collider.
void FillTriangle(const ColliderSlot& slot, int triangle, RaycastHit& hit) {
    const ColliderShape& shape = slot.description;
    // In a compound the index names the child, not a triangle, so reading mesh data with it would
    // pick an unrelated triangle.
    if (shape.kind != ColliderShape::Kind::Mesh || !shape.mesh || slot.owner->compound) return;
    const CollisionMesh& mesh = *shape.mesh;
    // Checks the triangle's last index: with 6 indices, triangle 1 ends at 5 and passes, while
    // triangle 2 would end at 8 and is refused.
    if (triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= mesh.indices.size()) return;
    hit.triangleIndex = triangle;
    const Transform& t = slot.collider->Transform();
    int ia = mesh.indices[static_cast<std::size_t>(triangle) * 3];
    int ib = mesh.indices[static_cast<std::size_t>(triangle) * 3 + 1];
    int ic = mesh.indices[static_cast<std::size_t>(triangle) * 3 + 2];
    // The corners go to world space, scale included, because hit.point is in world space; the
    // point must therefore be set before this function is called.
    glm::vec3 a = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(ia)]);
    glm::vec3 b = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(ib)]);
    glm::vec3 c = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(ic)]);
    glm::vec3 e0 = b - a, e1 = c - a, ep = hit.point - a;
    // Solves point = a + v * e0 + w * e1 by dot products. With a (0,0,0), b (1,0,0), c (0,1,0) and
    // the point (0.25, 0.5, 0), v is 0.25, w is 0.5 and a keeps the remaining 0.25.
    float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    float d20 = glm::dot(ep, e0), d21 = glm::dot(ep, e1);
    float denominator = d00 * d11 - d01 * d01;
    // A triangle without area has no weights; the hit keeps its triangle index and goes without
    // coordinates.
    if (denominator == 0.0f) return;
    float v = (d11 * d20 - d01 * d21) / denominator;
    float w = (d00 * d21 - d01 * d20) / denominator;
    hit.barycentricCoordinate = glm::vec3(1.0f - v - w, v, w);
    // Indexed by vertex, so a set that isn't empty must have an entry for each vertex the triangle
    // names.
    auto interpolate = [&](const std::vector<glm::vec2>& set) {
        return set[static_cast<std::size_t>(ia)] * (1.0f - v - w) + set[static_cast<std::size_t>(ib)] * v +
               set[static_cast<std::size_t>(ic)] * w;
    };
    if (!mesh.uvs.empty()) hit.textureCoord = interpolate(mesh.uvs);
    if (!mesh.uvs2.empty()) hit.textureCoord2 = interpolate(mesh.uvs2);
}

// Bullet's ray test against convex shapes iterates to a tolerance that grows with the shape's size (a road
// box 400 m long is off by centimetres, and grazes count as hits). Boxes and spheres, most of the city, get
// the exact answer instead.
enum class Exact { NotApplicable, Miss, Hit };

// direction must have unit length, since the sphere formula leaves out its square and the result
// is read as a distance. distance and normal are written only on Hit, so a caller can pass
// Bullet's values in and keep them on NotApplicable.
Exact ExactRay(const ColliderSlot& slot, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              float& distance, glm::vec3& normal) {
    const ColliderShape& shape = slot.description;
    if (shape.kind != ColliderShape::Kind::Box && shape.kind != ColliderShape::Kind::Sphere) return Exact::NotApplicable;
    btTransform pose = slot.owner->object->getWorldTransform();
    // A child's transform is relative to its compound, so the two are multiplied to get the world
    // pose.
    if (slot.owner->compound) pose = pose * slot.owner->compound->getChildTransform(slot.childIndex);
    glm::vec3 center = ToGlm(pose.getOrigin());
    if (shape.kind == ColliderShape::Kind::Sphere) {
        float radius = static_cast<const btSphereShape&>(*slot.shape).getRadius();
        glm::vec3 offset = origin - center;
        float b = glm::dot(offset, direction);
        // c is above zero only when the origin is outside the sphere. For a centre 10 ahead and
        // radius 1, b is -10, c is 99 and the discriminant 1, which gives t = 10 - 1 = 9.
        float c = glm::dot(offset, offset) - radius * radius;
        float discriminant = b * b - c;
        // An origin inside or on the surface is a miss, as is a ray whose line passes the sphere
        // by. A discriminant of exactly zero, a tangent, goes on as a hit.
        if (c <= 0.0f || discriminant < 0.0f) return Exact::Miss;
        // The smaller root is the entry point. It is negative when the sphere lies behind the
        // origin.
        float t = -b - std::sqrt(discriminant);
        if (t < 0.0f || t > maxDistance) return Exact::Miss;
        distance = t;
        normal = glm::normalize(origin + direction * t - center);
        return Exact::Hit;
    }
    glm::quat rotation = ToGlm(pose.getRotation());
    glm::quat inverse = glm::conjugate(rotation);
    // A mirrored scale is negative, and abs keeps the half extents positive: size 2 with scale -3
    // gives 3. Negative ones would turn the comparisons below around.
    glm::vec3 half = shape.size * 0.5f * glm::abs(slot.builtScale);
    // In the box's own frame its faces lie along the axes, so each axis can be clipped by itself.
    // Rotation keeps lengths, so the distances found here hold in world space too.
    glm::vec3 o = inverse * (origin - center);
    glm::vec3 d = inverse * direction;
    // The part of the ray still inside all slabs handled so far. Starting leave at maxDistance
    // makes a box beyond the range fail the same comparison as a missed one.
    float enter = 0.0f, leave = maxDistance;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses when it runs outside
        // them, otherwise the axis sets no limit. This also avoids dividing by zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > half[i]) return Exact::Miss;
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The last slab to be entered decides the face that is hit. For half extents 1 and a
        // centre 5 ahead on z, z gives 4 and 6, so enter is 4 and axis is 2. The strict comparison
        // leaves axis at -1 when the origin is inside.
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return Exact::Miss;
    }
    if (axis < 0) return Exact::Miss;  // starts inside
    glm::vec3 local(0.0f);
    // The face that is hit looks against the ray: moving towards +z it enters through the -z face.
    local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    distance = enter;
    normal = rotation * local;
    return Exact::Hit;
}

// Keeps the closest hit, or one hit per collider (the nearest) when collecting all.
class HitList {
public:
    HitList(std::vector<RaycastHit>& out, bool collectAll) : hits(out), all(collectAll) {}

    // On equal distances the earlier hit stays. When only the closest is wanted, the list never
    // holds more than one entry and index stays unused.
    void Add(const RaycastHit& hit) {
        if (!all) {
            if (hits.empty()) hits.push_back(hit);
            else if (hit.distance < hits.front().distance) hits.front() = hit;
            return;
        }
        auto [it, fresh] = index.try_emplace(hit.collider, hits.size());
        if (fresh) hits.push_back(hit);
        else if (hit.distance < hits[it->second].distance) hits[it->second] = hit;
    }
    bool Has(const Collider* collider) const { return index.count(collider) > 0; }

private:
    // The caller's vector, written in place. index stores positions in it, so it must not be
    // sorted or shortened until collecting is over.
    std::vector<RaycastHit>& hits;
    bool all;
    std::unordered_map<const Collider*, std::size_t> index;
};

// Serves a single ray test and keeps references to the filter and the list, which must outlive it.
// maxDistance must be finite and above zero, because fractions are turned into distances with it
// and back.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& f, const glm::vec3& o, const glm::vec3& d, float length, HitList& list, bool a)
        : filter(f), origin(o), direction(d), maxDistance(length), hits(list), all(a) {}

    // A box or a sphere that is the whole of its object (most of a city) is answered here, exactly, so that
    // Bullet's iterative test, whose answer would be replaced by the exact one anyway, is not run on it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyEntry* entry = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!entry || !filter.Accepts(*entry)) return false;
        const ColliderSlot* plain = entry->PlainSlot();
        if (!plain || true) return true;
        float distance;
        glm::vec3 normal;
        switch (ExactRay(*plain, origin, direction, maxDistance, distance, normal)) {
            case Exact::NotApplicable: return true;
            case Exact::Miss: return false;
            case Exact::Hit: break;
        }
        if (filter.Accepts(*plain)) hits.Add(HitOn(*plain, distance, normal));
        return false;
    }

    // A refused hit returns the current fraction unchanged, so a collider that is filtered out
    // never hides one behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderSlot* slot = SlotOfHit(result.m_collisionObject, result.m_localShapeInfo);
        if (!slot || !filter.Accepts(*slot)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The ray is exactly maxDistance long, so a fraction of 0.25 over 200 units is a distance
        // of 50. ExactRay replaces the value for boxes and spheres.
        float distance = result.m_hitFraction * maxDistance;
        glm::vec3 hitNormal = glm::normalize(ToGlm(normal));
        // Children of compounds come here; plain boxes and spheres were answered in needsCollision.
        if (ExactRay(*slot, origin, direction, maxDistance, distance, hitNormal) == Exact::Miss)
            return m_closestHitFraction;
        RaycastHit hit = HitOn(*slot, distance, hitNormal);
        if (result.m_localShapeInfo) FillTriangle(*slot, result.m_localShapeInfo->m_triangleIndex, hit);
        hits.Add(hit);
        // Computed from the final distance, which ExactRay may have changed: over 100 units, a
        // Bullet fraction of 0.25 and an exact distance of 24 give 0.24.
        float fraction = hit.distance / maxDistance;
        // Leaving the fraction alone keeps Bullet reporting what lies farther along the ray. In
        // closest mode it shrinks instead, and more distant objects drop out.
        if (all) return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = std::min(result.m_hitFraction, fraction);
        return m_closestHitFraction;
    }

    RaycastHit HitOn(const ColliderSlot& slot, float distance, const glm::vec3& normal) const {
        RaycastHit hit;
        hit.collider = slot.collider;
        hit.rigidbody = slot.collider->AttachedRigidbody();
        hit.distance = distance;
        hit.normal = normal;
        // Derived from the distance, so the point lies on the ray and agrees with an exact
        // distance.
        hit.point = origin + direction * distance;
        return hit;
    }

    const QueryFilter& filter;
    glm::vec3 origin, direction;
    float maxDistance;
    HitList& hits;
    bool all;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const QueryFilter& f, float length, HitList& list, bool a)
        : filter(f), maxDistance(length), hits(list), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsProxy(filter, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderSlot* slot = SlotOfHit(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!slot || !filter.Accepts(*slot) || hits.Has(slot->collider)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = slot->collider;
        hit.rigidbody = slot->collider->AttachedRigidbody();
        // The travel of the shape's origin up to the touch, not the distance to the contact point.
        hit.distance = result.m_hitFraction * maxDistance;
        // Despite the field's name, Bullet gives a sweep's hit point in world space, so it needs
        // no transform.
        hit.point = ToGlm(result.m_hitPointLocal);
        hit.normal = glm::normalize(ToGlm(normal));
        if (result.m_localShapeInfo) FillTriangle(*slot, result.m_localShapeInfo->m_triangleIndex, hit);
        hits.Add(hit);
        if (all) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    const QueryFilter& filter;
    float maxDistance;
    HitList& hits;
    bool all;
};

// Gathers colliders from the contact points of a probe object. One collider can yield many points,
// hence the search before each insertion.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const QueryFilter& f, const btCollisionObject& p, std::size_t max, std::vector<Collider*>& out)
        : filter(f), probe(p), limit(max), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the limit is reached, the remaining objects are refused before their costly shape
        // test.
        return found.size() < limit && AcceptsProxy(filter, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // A positive distance is a gap between the shapes; zero, a bare touch, counts as overlap.
        // The limit is checked again because one compound can add several colliders after
        // needsCollision let it in.
        if (point.getDistance() > 0.0f || found.size() >= limit) return 0;
        // Bullet may pass the probe on either side, so the side decides which object and which
        // index belong to the world.
        bool probeFirst = first->getCollisionObject() == &probe;
        BodyEntry* entry = EntryOf((probeFirst ? second : first)->getCollisionObject());
        if (!entry) return 0;
        ColliderSlot* slot = entry->SlotAt(probeFirst ? secondIndex : firstIndex);
        if (!slot || !filter.Accepts(*slot)) return 0;
        if (std::find(found.begin(), found.end(), slot->collider) == found.end()) found.push_back(slot->collider);
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject& probe;
    std::size_t limit;
    std::vector<Collider*>& found;
};

void SortByDistance(std::vector<RaycastHit>& hits) {
    // Stable, so hits at equal distance keep the order they were found in.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

// hits should come in empty: in closest mode an entry left from before would compete with the new
// ones.
void QueryRay(State& state, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              const QueryFilter& filter, bool all, std::vector<RaycastHit>& hits) {
    HitList list(hits, all);
    RayCollector collector(filter, origin, direction, maxDistance, list, all);
    state.dynamics->rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), collector);
    // Sorting comes last because it invalidates the positions held by the list.
    if (all) SortByDistance(hits);
}

void QuerySweep(State& state, const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                const glm::vec3& direction, float maxDistance, const QueryFilter& filter, bool all,
                std::vector<RaycastHit>& hits, bool startOverlaps) {
    HitList list(hits, all);
    // What the shape touches where it starts is hit at once.
    std::vector<Collider*> overlapping;
    // For the closest hit one overlap is enough, as nothing can be nearer than distance 0. When
    // all are wanted, -1 as an unsigned size means no limit.
    if (startOverlaps)
        QueryOverlap(state, shape, origin, rotation, filter, all ? static_cast<std::size_t>(-1) : 1, overlapping);
    for (Collider* collider : overlapping) {
        RaycastHit hit;
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        hit.point = origin;
        hit.normal = -direction;
        hit.distance = 0.0f;
        list.Add(hit);
    }
    // A start overlap already is the closest possible hit, so the sweep is spared. This too relies
    // on hits being empty on entry.
    if (!all && !hits.empty()) return;
    SweepCollector collector(filter, maxDistance, list, all);
    // Both ends have the same rotation, so the shape slides without turning. Colliders already
    // listed at distance 0 keep that entry.
    state.dynamics->convexSweepTest(&shape, ToBt(origin, rotation), ToBt(origin + direction * maxDistance, rotation),
                                    collector, 0.0f);
    if (all) SortByDistance(hits);
}

// Appends to found without clearing it, and entries already there count towards the limit.
void QueryOverlap(State& state, const btCollisionShape& shape, const glm::vec3& position, const glm::quat& rotation,
                  const QueryFilter& filter, std::size_t limit, std::vector<Collider*>& found) {
    if (limit == 0) return;
    // The probe is never added to the world, so it can't show up in other queries and needs no
    // removal. It only borrows the shape, which must live until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(ToBt(position, rotation));
    OverlapCollector collector(filter, probe, limit, found);
    state.dynamics->contactTest(&probe, collector);
}

}  // namespace Engine::PhysicsDetail
