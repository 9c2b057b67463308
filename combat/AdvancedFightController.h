#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App {
class AttackZone;
class Health;
class HitHandler;
namespace Player {
class CharacterControl;
class RagdollHelper;
class RigidbodyHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace Player
namespace Combat {
struct AnimationDefinition;
struct FightMovementDefinition;
struct FightSoundsScriptableObject;
class AnimationSimulator;
class FightMovementDefinitions;
class FightMovementHandler;
}  // namespace Combat
}  // namespace App

namespace App {

// The attacker side of the melee fight, on every humanoid that fights hand to hand. While fight mode is on
// its owner calls Control each frame; a pressed attack starts a random move of this fighter, the move's
// strike events deal its hits through the victim's hit handler and Health (type Punch). The player's
// controller also keeps a target, turns toward it, may start a paired grab, and leaves fight mode when idle.
class AdvancedFightController : public Engine::Behaviour {
public:
    Engine::Event<> OnStartCombo;

    std::vector<std::shared_ptr<Engine::AudioClip>> shouts;
    std::vector<std::string> magicShieldNames;
    bool isPlayer = false;
    float castRadius = 1.7f;
    float lostTargetDistance = 2.2f;
    float rotateTowardsTargetSpeed = 10.0f;
    std::shared_ptr<Combat::FightMovementDefinitions> movementDefinitions;
    std::vector<std::string> movementTids{std::string()};
    std::vector<std::string> magicTids;
    std::shared_ptr<Combat::FightSoundsScriptableObject> fightSounds;
    // Forces the grab move of that index; honoured in debug builds only.
    int debugIndex = -1;

    AdvancedFightController();
    AdvancedFightController(const AdvancedFightController& other);
    ~AdvancedFightController() override;

    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Run();
    bool Running() const { return running; }
    void Stop();
    void Control(bool attackPressed, bool attackPressedDown, bool isMagic);

    bool NeedStrafeWalk() const;
    bool RunningCustomMovement() const;
    void UpdateStrafe(const glm::vec3& cameraForward, float horizontalAxis, float verticalAxis);
    Engine::Transform* TargetEnemy() const { return targetEnemy.Get(); }
    const Combat::FightMovementHandler& MovementHandler() const { return *movementHandler; }

    // Animation events.
    void OnSwing();
    void OnStrike(int index);
    void OnEffectStart(const std::string& info);
    void OnSoundStart(int index);

private:
    static constexpr float CheckTargetInterval = 0.5f;
    static constexpr float FastStopDelay = 4.0f;
    static constexpr float SlowStopDelay = 9.0f;
    static constexpr float AttackBuffer = 0.3f;
    static constexpr float GroundedCrossFade = 0.25f;

    void RefreshTarget();
    void TurnTowardTarget();
    void StartMove(bool isMagic);
    Combat::FightMovementDefinition* TryGrab(bool isMagic);
    Combat::FightMovementDefinition* ChooseNormalMove(bool isMagic);
    bool IsMagicMove(const Combat::FightMovementDefinition& move) const;
    void CheckIdleExit();
    void EndMoveGrounded();
    void OnAnimationChange(Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next);
    void PlayRandom(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);
    int NormalMoveCount() const { return static_cast<int>(definitions.size()) - magicCount; }

    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Player::RigidbodyHelper> rigidbodyHelper;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<HitHandler> hitHandler;
    Engine::Ref<Player::CharacterControl> characterControl;
    Engine::Ref<AttackZone> attackZone;
    Engine::Ref<Combat::AnimationSimulator> animationSimulator;
    std::unique_ptr<Combat::FightMovementHandler> movementHandler;
    std::vector<Combat::FightMovementDefinition*> definitions;
    int magicCount = 0;
    bool running = false;
    Engine::Ref<Engine::Transform> targetEnemy;
    Engine::Ref<Engine::Transform> targetBone;
    Engine::Ref<Health> targetHealth;
    Engine::Ref<Player::RagdollHelper> targetRagdollHelper;
    Engine::Ref<Health> victimHealth;
    Engine::Ref<HitHandler> victimHitHandler;
    DurationTimer checkTargetTimer, fastStopTimer, slowStopTimer, attackButtonTimer;
    Engine::EventHandle animationChangeHandle;
};

}  // namespace App
