#pragma once

#include "combat/abilities/Ability.h"
#include "foundation/classification/WhoIsUsedTransforms.h"
#include "platform/core/Event.h"

namespace Engine {
class SphereCollider;
}
namespace App::Player {
class RagdollHelper;
}

namespace App::Abilities {

// The player's electric storm: while it is live, every human and vehicle inside Radius around the owner is hit
// each physics step. It ends by itself once no living human has been inside for half a second, and at once
// when the owner is knocked down. The ability object carries the storm's trigger sphere.
class LightningStormAbility : public Ability {
public:
    static constexpr float HumanHeatSpeed = 0.5f;
    static constexpr float VehicleDamagePerSec = 100.0f;
    static constexpr float LifeCheckIntrval = 0.5f;

    // Share of a human's maximum health per second turned into electricity damage.
    float DamagePercent = 0.25f;
    // Authored: the storm's visual effect.
    Engine::Ref<Engine::GameObject> effect;

    void OnCreate() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerStay(Engine::Collider& other) override;

    // Makes the storm live; until then it runs without hitting anything.
    void ActivateEffect();
    bool EffectLive() const;

protected:
    void OnInitialized() override;
    void OnActivated(const glm::vec3& position) override;
    void OnDeactivated() override;

private:
    void HitHuman(Engine::GameObject& human);
    void OnOwnerRagdolled(bool ragdolled);
    void LeaveOwnerEvent();
    void SetEffectVisible(bool visible) const;

    WhoIsUsedTransforms checkedTransforms;
    DurationTimer lifeCheckTimer{true};
    bool hasTarget = false;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<Engine::SphereCollider> targetDetector;
};

}  // namespace App::Abilities
