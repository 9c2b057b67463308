#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/BaseBehaviour.h"
#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class Template;
}

namespace App {
class EnergyScript;
class Health;
}  // namespace App
namespace App::Combat {
class VirtualTarget;
}

namespace App::Abilities {

class Ability;

// A character's powers: passive ones that switch themselves on and off by their own conditions, and active
// ones that the AbilityPrimary button fires at the point the player aims at.
class AbilityManager : public BaseBehaviour {
public:
    static constexpr float PASSIVE_CHECK_INTERVAL = 0.15f;
    // Share of the current hit points that the debug key K takes.
    static constexpr float DebugDamageShare = 0.91f;

    // Authored.
    std::vector<std::shared_ptr<Engine::Template>> passiveAbilitiesPrefabs;
    std::vector<std::shared_ptr<Engine::Template>> activeAbilitiesPrefabs;

    void OnCreate() override;
    void Update() override;

    // Finds the services and makes one bound instance of every template.
    void Initialize();
    void OnOwnerDied();

    const std::vector<Engine::Ref<Ability>>& Passives() const { return passives; }
    const std::vector<Engine::Ref<Ability>>& Actives() const { return actives; }

private:
    void CheckPassives();
    void FireActive();
    bool HasEnergyFor(const Ability& ability);
    glm::vec3 ActivationPosition(const Ability& ability) const;
    void Instantiate(const std::vector<std::shared_ptr<Engine::Template>>& prefabs,
                     std::vector<Engine::Ref<Ability>>& into);

    std::vector<Engine::Ref<Ability>> actives;
    std::vector<Engine::Ref<Ability>> passives;
    DurationTimer passiveChecker;
    Engine::Ref<Combat::VirtualTarget> virtualTarget;
    Engine::Ref<Health> ownerHealth;
    Engine::Ref<EnergyScript> energy;
};

}  // namespace App::Abilities
