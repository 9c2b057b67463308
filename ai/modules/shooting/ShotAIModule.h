#pragma once

#include "ai/AbstractAIScript.h"
#include "foundation/classification/GunType.h"
#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class GameObject;
}
namespace App {
class AdvancedFightController;
}
namespace App::Combat {
class ShotController;
}

namespace App::AI {

class AIScanner;
class ITargetManager;
class NavmeshWalker;

// Makes an armed NPC shoot at its brain's target with the guns of its shot controller: it closes in until
// the target is within range and its perception reports a clear line of fire, then stands, faces the target
// and pulls the trigger at a fixed rhythm. NPCs never run out of ammunition.
class ShotAIModule : public AbstractAIScript {
public:
    static constexpr float ShootableDistance = 17.0f;
    // A shooter aims this far above its target's origin.
    static constexpr float AimHeight = 1.0f;

    // Between trigger pulls; automatic guns fire at their own rate while the trigger is held.
    float shotInterval = 1.0f;
    // The gun in use; Unknown is unarmed. Drawn by the brain at every reset.
    GunType gunType = GunType::Unknown;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindPlayer();
    // The target manager's target, else the player's object.
    Engine::GameObject* Target() const;
    void Approach(Engine::Transform& target);
    void Fire(Engine::GameObject& target);

    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<NavmeshWalker> walker;
    Engine::Ref<AIScanner> scanner;
    Engine::Ref<ITargetManager> targetManager;
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<AdvancedFightController> playerFightController;
    // Kept on the target for the shot controller to aim at.
    Engine::Ref<Engine::Transform> aimPoint;
    DurationTimer shotTimer;
};

}  // namespace App::AI
