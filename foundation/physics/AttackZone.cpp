/*
 * Each trigger-stay notice offers one object as a target: its tag is matched, its Health is found,
 * and it takes over unless the marked target is strictly nearer. targetHealth and the mark in
 * targetTrigger are set together, and TargetHealth reads the first only while the second holds.
 * Start launches a delayed check that switches off zones at the wrong depth.
 */
#include "foundation/physics/AttackZone.h"

#include <glm/glm.hpp>

#include "foundation/health/ApplyDamageRedirect.h"
#include "foundation/health/Health.h"
#include "platform/physics/Collider.h"

namespace App {

namespace {
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height is dropped: (0, 5, 0) and (3, 0, 4) are 5 apart.
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}
}  // namespace

void AttackZone::Start() { StartRoutine(SwitchOffUnlessUnderRoot()); }

Engine::Routine AttackZone::SwitchOffUnlessUnderRoot() {
    co_await Engine::WaitForSeconds(SwitchOffDelay);
    Engine::Transform* parent = Transform().Parent();
    // True only when the parent is itself a root; a parentless or deeper zone is switched off.
    bool directlyUnderRoot = parent && !parent->Parent();
    if (!directlyUnderRoot) GameObject().SetActive(false);
}

Health* AttackZone::CandidateOf(Engine::GameObject& object) {
    if (auto* health = object.GetComponent<Health>()) return health;
    if (auto* redirect = object.GetComponent<ApplyDamageRedirect>()) return redirect->GetHealth();
    return nullptr;
}

void AttackZone::OnTriggerStay(Engine::Collider& other) {
    Engine::GameObject& candidateObject = other.GameObject();
    const glm::vec3 zone = Transform().Position();
    for (const std::string& tag : targetTags) {
        if (!candidateObject.CompareTag(tag)) continue;
        Health* candidate = CandidateOf(candidateObject);
        if (!candidate || candidate->Dead()) return;
        if (Health* marked = targetTrigger.GetMarkedTrigger()) {
            float current = HorizontalDistance(zone, marked->Transform().Position());
            // A tie falls through, so the marked target's own notice renews its mark.
            if (current < HorizontalDistance(zone, candidate->Transform().Position())) return;
        }
        targetHealth = candidate;
        targetTrigger.MarkTrigger(candidate);
        return;
    }
}

}  // namespace App
