#pragma once

#include <string>
#include <vector>

#include "foundation/health/Health.h"
#include "foundation/helpers/TriggerMonitor.h"
#include "platform/core/Component.h"

namespace App {

// A trigger volume in front of a fighter that keeps the nearest living target inside it, on the horizontal
// plane. The fight controllers strike TargetHealth; NPCs ask IsIn to know that their target is in reach.
class AttackZone : public Engine::Behaviour {
public:
    std::vector<std::string> targetTags{"Player"};

    bool IsIn() const { return targetTrigger.IsTriggered(); }
    Health* TargetHealth() const { return IsIn() ? targetHealth.Get() : nullptr; }

    void Start() override;
    void FixedUpdate() override { targetTrigger.FixedUpdate(); }
    void OnTriggerStay(Engine::Collider& other) override;

private:
    static constexpr float SwitchOffDelay = 3.0f;

    Engine::Routine SwitchOffUnlessUnderRoot();
    static Health* CandidateOf(Engine::GameObject& object);

    Engine::Ref<Health> targetHealth;
    TriggerMonitor<Health> targetTrigger;
};

}  // namespace App
