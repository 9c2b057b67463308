#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
namespace Player {
class CharacterControl;
class ClimbController;
class FlyController;
class GlideController;
class RagdollHelper;
class RigidbodyHelper;
class RopeController;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace Player
namespace Combat {
class MagicShield;
struct AnimationDefinition;
struct FightHitDefinition;
struct FightMovementDefinition;
class AnimationSimulator;
class FightMovementHandler;
class HitResolver;
}  // namespace Combat
}  // namespace App

namespace App {

// The victim side of the melee fight: takes or refuses a strike, picks the reaction through the scene's
// hit resolver, plays it from the next frame, pushes on a stagger and ragdolls when the reaction says so.
// The attacker deals the damage after a taken hit.
class HitHandler : public Engine::Behaviour {
public:
    static constexpr float RagdollSpeed = 1.0f;
    static constexpr float GroundedCrossFade = 0.25f;

    HitHandler();
    // A copy starts idle: everything here is run-time state, rebuilt when the copy is created.
    HitHandler(const HitHandler& other);
    ~HitHandler() override;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // True when the hit is taken (the attacker then deals its damage).
    bool HandleHit(const Combat::FightHitDefinition& hit, const Engine::Transform& agressor);
    // A grab's paired reaction, at once.
    void RunCustomMovement(std::string_view tid);
    // Ends the running reaction (a pending hit stays) and cross-fades to the grounded state.
    void Interrupt();
    void Clear();

    bool Running() const;
    bool RunningKinematic() const;
    bool MustExit() const;
    bool WillRagdoll() const;
    glm::vec3 RagdollDirection() const { return ragdollDirection; }

private:
    void OnAnimationChange(Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next);
    void Ragdollize();
    void EndReaction();

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Player::RigidbodyHelper> rigidbodyHelper;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Health> health;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<Player::CharacterControl> characterControl;
    Engine::Ref<Player::GlideController> glideController;
    Engine::Ref<Player::ClimbController> climbController;
    Engine::Ref<Player::RopeController> ropeController;
    Engine::Ref<Player::FlyController> flyController;
    Engine::Ref<Combat::MagicShield> magicShield;
    std::unique_ptr<Combat::FightMovementHandler> movementHandler;
    Engine::Ref<Combat::HitResolver> hitResolver;
    Engine::Ref<Combat::AnimationSimulator> animationSimulator;
    Combat::FightMovementDefinition* hitMovementDefinition = nullptr;
    bool handleHit = false;
    glm::vec3 ragdollDirection{0.0f};
    Engine::EventHandle animationChangeHandle;
};

}  // namespace App
