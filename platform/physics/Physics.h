/*
 * Gives callers a static entry point to the current world's physics, so they hold no world or
 * simulation object. Settings and collision exceptions sit beside three families of queries: casts
 * that move a ray or shape along a direction, overlaps that list the colliders a resting shape
 * touches, and checks that only answer yes or no. Ray, sphere, box and capsule casts come as
 * closest hit, as a vector of all hits, or as a fill of the caller's buffer. Queries share their
 * last two parameters, a layer mask and a trigger choice, but casts and checks default to
 * DefaultRaycastLayers, overlaps to Everything.
 */
#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Tags.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

// A declaration is enough because the class appears here only behind pointers and references; code
// that dereferences an overlap result needs the full definition.
class Collider;

// Queries and settings of the current world's physics. Before the first query after a fixed step, after the
// frame's updates and after colliders or bodies change, transforms moved since are pushed into the
// simulation; SyncTransforms pushes them at any time. Layer masks have one bit per layer.
//
// Casts report every collider the shape touches at its start at distance 0, with the point at the cast's
// origin and the normal opposite to the direction. A cast of zero length, or along a zero direction, hits
// nothing. An infinite distance is taken as 100 km. "All" results hold one hit per collider, sorted by
// distance; the buffer variants fill at most the buffer's size and return the count.
class Physics {
public:
    // The default cast length. It has to be swapped for a finite length before the end point is
    // computed, since infinity times a zero direction component is NaN.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Returned by value: editing the result changes a copy, so a new gravity has to go through
    // SetGravity.
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& value);
    // What UseGlobal means for queries; true unless changed.
    static bool QueriesHitTriggers();
    // Shared by all callers that leave triggers at UseGlobal. To change the choice for a single
    // query, pass that query's own triggers argument instead of flipping this and back.
    static void SetQueriesHitTriggers(bool value);

    // Takes layer numbers, not masks: layer 8 is passed as 8, not as 1 << 8. Queries are not
    // affected, as their filter looks at the layer mask and never at ignored pairs. Passing false
    // for ignore lifts the exception.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Works on one pair of colliders whatever their layers. Queries still report both of them.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Pushes every transform change into the simulation now (queries do this by themselves once a frame).
    static void SyncTransforms();

    // The third argument is the distance, and an int converts to it silently: Raycast(o, d, 1 <<
    // 8) casts 256 units over the default layers instead of filtering on layer 8. Give maxDistance
    // explicitly whenever a mask follows.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Passing a RaycastHit as the third argument selects this overload and moves the distance to
    // fourth place. Read hit only after a true result.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Builds a new vector on each call; for a query repeated every frame, RaycastNonAlloc can
    // reuse one buffer.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // results views storage the caller owns, such as an array of 8 hits, which caps the count at
    // 8. Entries from the returned count onwards are not results of this call.
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The two points set both direction and length, so there is no maxDistance and the mask comes
    // right after them.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // origin is the sphere's centre, and hit.distance is how far that centre travels, not how far
    // away the contact point is: radius 1 cast from 0 at a wall 10 away gives distance 9 and a
    // point at 10.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                 float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                  std::span<RaycastHit> results, float maxDistance = Infinity,
                                  int layerMask = LayerMask::DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // halfExtents reach from the centre to the faces, so (1, 1, 1) is a box 2 wide. The
    // orientation stays fixed along the whole cast; its default is the identity, as the glm
    // constructor takes w first.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction, RaycastHit& hit,
                        const glm::quat& orientation = glm::quat(1, 0, 0, 0), float maxDistance = Infinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                              const glm::vec3& direction, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                              float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // results stands before orientation here, so arguments can't be copied over from BoxCastAll
    // unchanged.
    static int BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                               std::span<RaycastHit> results, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                               float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The capsule spans the two centres of its end spheres.
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                            RaycastHit& hit, float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // point1 and point2 are sphere centres, not the tips: 1 apart with radius 0.5 makes a capsule
    // 2 long.
    static std::vector<RaycastHit> CapsuleCastAll(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                  const glm::vec3& direction, float maxDistance = Infinity,
                                                  int layerMask = LayerMask::DefaultRaycastLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int CapsuleCastNonAlloc(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                   const glm::vec3& direction, std::span<RaycastHit> results, float maxDistance = Infinity,
                                   int layerMask = LayerMask::DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping the shape, each once, in no particular order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The pointers written to results do not own the colliders; don't keep them beyond the
    // colliders' life.
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                     int layerMask = LayerMask::Everything,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             int layerMask = LayerMask::Everything,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As with BoxCastNonAlloc, the buffer comes before the orientation.
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::span<Collider*> results,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0), int layerMask = LayerMask::Everything,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                                 int layerMask = LayerMask::Everything,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                      std::span<Collider*> results, int layerMask = LayerMask::Everything,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Its default mask is not that of OverlapSphere, so with defaults it can answer false where
    // OverlapSphere still lists a collider on a layer outside DefaultRaycastLayers.
    static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                         int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
