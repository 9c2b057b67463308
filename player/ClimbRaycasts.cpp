/*
 * Answers questions about rays from a stored cast, renewing it first when physics time has moved
 * on, so that answers within one step agree. The shared mask and length are copied into the rays
 * at creation; changing them later does not reach the rays.
 */
#include "player/ClimbRaycasts.h"

#include <glm/geometric.hpp>

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace App::Player::Climbing {

// The comparison is strict: with no delay, a second question at the same physics time reuses the
// cast.
bool ClimbRaycast::Stale() const { return lastCheckTime + delay < Engine::Time::FixedTime(); }

void ClimbRaycast::CastIfStale() {
    if (!transform || !Stale()) return;
    lastCheckTime = Engine::Time::FixedTime();
    const glm::vec3 origin = transform->Position();
    // Emptied before casting, so a miss does not leave the previous surface's normal behind.
    raycastHit = Engine::RaycastHit{};
    hit = Engine::Physics::Raycast(origin, transform->Forward(), raycastHit, distance, mask);
    hitObject = hit ? raycastHit.GameObject() : nullptr;
    hitDistance = hit ? glm::distance(origin, raycastHit.point) : MissDistance;
}

bool ClimbRaycast::Hit(bool keepOldValue) {
    if (!keepOldValue) CastIfStale();
    return hit;
}

bool ClimbRaycast::HitClimbable(bool) {
    CastIfStale();
    return hit && hitObject && hitObject->Layer() == Layers::Climbable;
}

float ClimbRaycast::GetHitDistance(bool keepOldValue) {
    if (!keepOldValue) CastIfStale();
    return hitDistance;
}

const Engine::RaycastHit& ClimbRaycast::GetRaycastHit() {
    CastIfStale();
    // The reference shows whatever the latest cast stored, so ask Hit first and copy what must
    // outlast the next one.
    return raycastHit;
}

void ClimbRaycasts::OnCreate() {
    for (ClimbRaycast* ray : {&headRaycast, &topRaycast, &bottomRaycast, &topEdgeRaycast}) {
        ray->mask = fullMask;
        ray->distance = distance;
    }
}

}  // namespace App::Player::Climbing
