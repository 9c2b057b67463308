/*
 * Runs a timed check that turns noise, distance, view angle and a physics line into two answers: a
 * track on the player with an end time, and a flag for a clear shot. Check tests the shot line
 * first, then hearing, then the sight band, and opens or renews the track through Track. Hearing
 * and the line are measured to GetTarget, which may be someone other than the player, while the
 * band and the view angle use the player himself.
 */
#include "ai/perception/AIScanner.h"

#include <optional>

#include "ai/ITargetManager.h"
#include "ai/perception/PlayerSightLine.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"

namespace App::AI {

void AIScanner::OnCreate() { targetManager = GetComponent<ITargetManager>(); }

// The player model is taken in the first frame: the city's people are made before the player.
void AIScanner::Start() {
    player = &ServiceLocator::GetPlayerModel();
    checkTimer.FakeDone(interval);
}

void AIScanner::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(interval);
    Check();
}

void AIScanner::SetTrackShootable(bool value) {
    trackShootable = value;
    if (!value) shootable = false;
}

void AIScanner::UpdateByOtherScanner(const AIScanner& other) {
    // The end time is copied, not added to, and an equal one is ignored, so scanners that pass a
    // track back and forth cannot prolong it.
    if (!other.hasTrackToPlayer || other.trackedUntil <= trackedUntil) return;
    hasTrackToPlayer = true;
    trackedUntil = other.trackedUntil;
}

Engine::GameObject* AIScanner::GetTarget() {
    if (targetManager)
        if (Engine::GameObject* target = targetManager->GetTarget()) return target;
    return player ? player->PlayerObject() : nullptr;
}

bool AIScanner::CheckAngle() {
    Engine::Transform* playerTransform = PlayerTransform();
    if (!playerTransform) return false;
    const Engine::Transform& root = ComponentsRoot();
    const glm::vec3 toPlayer = playerTransform->Position() - root.Position();
    // At the same spot there is no direction to normalize; the player then counts as inside the
    // cone.
    if (glm::length(toPlayer) < 1e-4f) return true;
    const float cosine = glm::dot(glm::normalize(toPlayer), glm::normalize(root.Forward()));
    // Rounding can push the cosine past 1, where acos gives NaN, hence the clamp. The limit is a
    // half angle: 30 admits 30 degrees to either side, a cone 60 wide.
    return glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f))) <= maxAngle;
}

bool AIScanner::Hit(float, bool& vehicleHit) {
    vehicleHit = false;
    Engine::GameObject* target = GetTarget();
    if (!target || !player) return false;
    const bool inVehicle = PlayerInVehicle();
    const glm::vec3 rootPosition = ComponentsRoot().Position();
    const glm::vec3 direction = glm::normalize(target->Transform().Position() - rootPosition);
    // Root at (0, 0, 0), player on foot at (10, 0, 0) and no fixed origin: the line runs from
    // (0.5, 1.6, 0) to (10, 1.6, 0).
    const glm::vec3 origin = raycastOrigin ? raycastOrigin->Position()
                                           : rootPosition + (inVehicle ? glm::vec3(0.0f, 2.0f, 0.0f) : RaycastOffset()) +
                                                 direction * 0.5f;
    glm::vec3 end = target->Transform().Position();
    // Only the player's end is raised; another target is tested at its own origin.
    if (target == player->PlayerObject()) end += inVehicle ? glm::vec3(0.0f, 1.0f, 0.0f) : RaycastOffset();
    const PlayerSightLine::Result seen = PlayerSightLine::Cast(origin, end, *player, LineMask);
    vehicleHit = seen.playerVehicle;
    return seen.entity;
}

void AIScanner::Check() {
    const float now = Engine::Time::GameTime();
    Engine::GameObject* target = GetTarget();
    const glm::vec3 rootPosition = ComponentsRoot().Position();
    const float targetDistance = target ? glm::distance(rootPosition, target->Transform().Position()) : 0.0f;

    // Holds the shot test's answer so that the band test below can reuse it instead of casting
    // twice in one check; empty means no cast was made.
    std::optional<bool> lineHit;
    if (trackShootable) {
        bool vehicleHit = false;
        lineHit = Hit(targetDistance, vehicleHit);
        // The vehicle around the player counts as seen but not as shootable.
        shootable = *lineHit && !vehicleHit;
    }
    if (Hears(targetDistance)) {
        Track(HearingDuration);
        return;
    }
    // An expired track is dropped before the band is asked, so ZoneAllows then applies the rules
    // for a new one. The returns below leave a running track to its end time.
    hasTrackToPlayer = trackedUntil >= now;
    Engine::Transform* playerTransform = PlayerTransform();
    if (!playerTransform || !zones) return;
    const AIScannerZone* zone = zones->GetZone(glm::distance(rootPosition, playerTransform->Position()));
    if (!zone) return;
    bool needsLine = false;
    if (!ZoneAllows(*zone, needsLine)) return;
    if (needsLine) {
        bool vehicleHit = false;
        if (!(lineHit ? *lineHit : Hit(targetDistance, vehicleHit))) return;
    }
    Track(zone->keepTrackDuration);
}

void AIScanner::Track(float duration) {
    hasTrackToPlayer = true;
    // The end is replaced, not extended: a track with 10 s left that is renewed for 4 s ends in 4
    // s.
    trackedUntil = Engine::Time::GameTime() + duration;
}

// A noise stamped later than now belongs to a clock that has since started over (another world).
bool AIScanner::Hears(float targetDistance) const {
    const float now = Engine::Time::GameTime();
    return targetDistance < hearDistance && LastNoiseTime >= now - NoiseMemory && LastNoiseTime <= now;
}

bool AIScanner::ZoneAllows(const AIScannerZone& zone, bool& needsLine) {
    // The view cone is not tested for a tracked player, so he can walk behind the NPC and stay
    // tracked.
    if (hasTrackToPlayer) {
        needsLine = zone.useRaycastTracked;
        return true;
    }
    if (!zone.trackNew) return false;
    if (!zone.use360Angle && !CheckAngle()) return false;
    needsLine = zone.useRaycast;
    return true;
}

Engine::Transform* AIScanner::PlayerTransform() const { return player ? player->Transform() : nullptr; }

bool AIScanner::PlayerInVehicle() const {
    const Player::PlayerMonitor* monitor = player ? player->PlayerMonitor() : nullptr;
    return monitor && monitor->SittingInVehicle();
}

}  // namespace App::AI
