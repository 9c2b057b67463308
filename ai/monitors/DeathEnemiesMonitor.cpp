/*
 * Refills one vector on a timer and answers distance searches by walking it from the front. Update
 * rebuilds the list when the timer has run out; the two Find methods only read it, testing each
 * entry's validity at the moment of the call. Entries with health stand before those without, and
 * FindHealthTarget relies on that order.
 */
#include "ai/monitors/DeathEnemiesMonitor.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::AI {

namespace {
// IsValid comes first because it also rules out a null target transform, which the distance would
// dereference.
bool InRange(const DeathTarget& target, const glm::vec3& origin, float maxDistance) {
    return target.IsValid() && glm::distance(target.TargetTransform()->Position(), origin) <= maxDistance;
}
}  // namespace

void DeathEnemiesMonitor::OnCreate() { checkTimer.Run(CheckInterval); }

void DeathEnemiesMonitor::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(CheckInterval);
    Rebuild();
}

void DeathEnemiesMonitor::Rebuild() {
    deathTargets.clear();
    for (Engine::GameObject* body : ServiceLocator::GetGameObjects(Tags::Enemy)) {
        // A dead body that is still parented is left out; once detached, it enters the list at the
        // next rebuild.
        if (body->Transform().Parent() != nullptr) continue;
        if (auto* health = body->GetComponent<Health>(); health && health->Dead()) deathTargets.emplace_back(*health);
    }
    // Skeletons last: the health search stops at the first of them.
    for (Engine::GameObject* skeleton : ServiceLocator::GetGameObjects(Tags::Skeleton))
        deathTargets.emplace_back(*skeleton);
}

DeathTarget DeathEnemiesMonitor::FindAnyTarget(const glm::vec3& origin, float maxDistance) const {
    for (const DeathTarget& target : deathTargets)
        if (InRange(target, origin, maxDistance)) return target;
    return {};
}

DeathTarget DeathEnemiesMonitor::FindHealthTarget(const glm::vec3& origin, float maxDistance) const {
    for (const DeathTarget& target : deathTargets) {
        if (!target.HasHealth()) break;
        if (InRange(target, origin, maxDistance)) return target;
    }
    return {};
}

}  // namespace App::AI
