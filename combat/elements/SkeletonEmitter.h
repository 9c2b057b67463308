#pragma once

#include <memory>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace App {
class Health;
namespace AI {
class EnemyPooler;
class Resetor;
class SmartPooler;
}  // namespace AI
}  // namespace App

namespace App::Combat {

class HumanFireManager;
class SkeletonMappingScriptableObject;

// Turns a human killed by laser, fire, acid or electricity, or dead while burning, into a posed skeleton a
// second after a fire is lit on the body, and hands the human back to its pool (the player, who has none, stays).
class SkeletonEmitter : public Engine::Behaviour, public IResetable {
public:
    static constexpr float EmitDelay = 1.0f;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void ResetStates() override;

    // Acid leaves the green skeleton's fire, anything else the plain one.
    void StartEmitProccess(bool isAcid);
    void StartEmitProccess(int damageType);

    void SetMapping(std::shared_ptr<SkeletonMappingScriptableObject> value) { mapping = std::move(value); }
    void SetFireParent(Engine::Transform* value) { fireParent = value; }
    // The fire effect burning on the body, null when none is.
    Engine::Transform* Fire() const { return fire.Get(); }
    bool Emitting() const { return emitTimer.Running(); }

private:
    void HandleDie();
    void Emit();
    void PoseBones(Engine::GameObject& skeleton) const;

    std::shared_ptr<SkeletonMappingScriptableObject> mapping;
    Engine::Ref<Engine::Transform> fireParent;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<AI::Resetor> resetor;
    Engine::Ref<Health> health;
    Engine::Ref<HumanFireManager> fireManager;
    Engine::Ref<AI::SmartPooler> smartPooler;
    Engine::Ref<AI::EnemyPooler> enemyPooler;
    DurationTimer emitTimer;
    Engine::Ref<Engine::Transform> fire;
    Engine::EventHandle dieHandle;
};

}  // namespace App::Combat
