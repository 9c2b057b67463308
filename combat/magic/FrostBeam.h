#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App {
namespace Abilities {
class AbilityEffect;
}
}  // namespace App

namespace App::Combat {

// The frost of a beam object while it is switched on: an enemy that stays in the beam for freezeHumanTime is
// frozen in an ice block, vehicles are paralysed at once and lamps break as in a laser. Each enemy in the beam
// has a timer of its own, so one enemy walking out does not spare another that is still inside.
class FrostBeam : public Engine::Behaviour {
public:
    // Pooled effect carrying the AbilityEffect of the ice block.
    std::shared_ptr<Engine::Template> frostEffect;
    float freezeHumanTime = 1.0f;
    float paralyzeDuration = 10.0f;

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Enemies in the beam whose freeze is still timing.
    std::size_t PendingFreezes() const { return humanTargets.size(); }

private:
    struct HumanTarget {
        Engine::Ref<Engine::GameObject> human;
        DurationTimer timer;
    };

    bool IsHeldOrFrozen(const Engine::GameObject& human) const;
    void Freeze(Engine::GameObject& human);
    void Paralyze(Engine::GameObject& target) const;

    Engine::Ref<Engine::GameObject> player;
    std::vector<HumanTarget> humanTargets;
    std::vector<Engine::Ref<Abilities::AbilityEffect>> runningEffects;
};

}  // namespace App::Combat
