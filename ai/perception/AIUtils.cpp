/*
 * Answers whether the player is in view and where a body can drive to get near a target. Both
 * queries are static and reuse buffers that all callers share, so two calls must not run at once
 * on different threads.
 */
#include "ai/perception/AIUtils.h"

#include <array>

#include "ai/perception/PlayerSightLine.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Physics.h"
#include "player/PlayerModel.h"

namespace App::AI {

bool AIUtils::CanSeePlayer(const glm::vec3& origin, const Player::PlayerModel& player, float distance,
                           float verticalOffset, bool& vehicleHit) {
    vehicleHit = false;
    if (!player.Transform()) return false;
    const glm::vec3 aim = player.Transform()->Position() + glm::vec3(0.0f, verticalOffset, 0.0f);
    const glm::vec3 toAim = aim - origin;
    // An aim point at the origin gives no direction to cast along, so it counts as not seen.
    if (glm::length(toAim) < 1e-4f) return false;
    // Kept for the whole run, so that the war vehicles' looks allocate nothing.
    static std::array<Engine::RaycastHit, 16> hits;
    const int count = Engine::Physics::SphereCastNonAlloc(origin, CastRadius, glm::normalize(toAim), hits, distance,
                                                          Mask, Engine::QueryTriggerInteraction::Ignore);
    if (count <= 0) return false;
    // The nearest hit is searched for, so the order of the hits does not matter. Of equal
    // distances the later wins: 4, 2, 2 picks the third.
    const Engine::RaycastHit* nearest = &hits[0];
    for (int i = 1; i < count; ++i)
        if (hits[i].distance <= nearest->distance) nearest = &hits[i];
    const PlayerSightLine::Result seen = PlayerSightLine::Classify(nearest->collider, player);
    vehicleHit = seen.playerVehicle;
    return seen.SeesPlayer();
}

bool AIUtils::GetSafeNavmeshPosition(const glm::vec3& origin, const glm::vec3& targetPosition, int areaMask,
                                     glm::vec3& result, float maxDistance) {
    // Callers must go by the return value: zero is left on failure, but it can also be a real
    // position.
    result = glm::vec3(0.0f);
    const auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    Engine::NavMeshHit hit;
    if (!navigation.SamplePosition(targetPosition, hit, maxDistance, areaMask)) return false;
    // Kept for the whole run, as the sight test's hits are: the bodies ask every frame they hunt.
    static Engine::NavMeshPath path;
    // Only the target was moved onto the mesh; the origin goes into the path search as given.
    if (!navigation.CalculatePath(origin, hit.position, areaMask, path)) return false;
    switch (path.Status()) {
    case Engine::NavMeshPathStatus::Invalid: return false;
    case Engine::NavMeshPathStatus::Partial:
        // Taking the last corner of an empty list would be undefined, so a partial path without
        // corners counts as no path.
        if (path.Corners().empty()) return false;
        result = path.Corners().back();
        return true;
    case Engine::NavMeshPathStatus::Complete: result = hit.position; return true;
    }
    return false;
}

}  // namespace App::AI
