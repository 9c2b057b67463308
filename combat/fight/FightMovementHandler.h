#pragma once

#include <string_view>

#include "combat/fight/FightDefinitions.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace App {
class Health;
}

namespace App::Combat {

// Plays one fight move on a humanoid's animator and follows it through the states of a combo until it
// leaves the fight state machine. Attackers and victims each own one.
class FightMovementHandler {
public:
    static constexpr std::string_view AnimationStatesPrefix = "Base Layer.AdvancedFightMachine.";
    static constexpr float DefaultTransitionDuration = 0.25f;

    Engine::Event<FightMovementDefinition*, FightMovementDefinition*> OnMovementChange;
    Engine::Event<Combat::AnimationDefinition*, Combat::AnimationDefinition*> OnAnimationChange;

    FightMovementHandler(Engine::Animator* animator, Health* health);

    FightMovementDefinition* Definition() const { return definition; }
    FightMovementDefinition* LastDefinition() const { return lastDefinition; }
    Combat::AnimationDefinition* AnimationDefinition() const { return animation; }
    float ExceedAnimationTime() const { return exceedAnimationTime; }
    float RemainingAnimationTime() const { return remainingAnimationTime; }
    bool IsInTransition() const { return isInTransition; }

    // Cross-fades into the move's first state. A move with no animations is refused with an error.
    bool Run(FightMovementDefinition& move);
    // Once per frame while a move runs.
    void UpdateStates();
    // Ends the move without touching the animator.
    void Clear();

    bool MustExit() const;
    bool MustRagdollize() const;
    // For the given move (the running one when none is given).
    bool WillRagdollize(const FightMovementDefinition* move = nullptr) const;

private:
    bool Repoint(int stateHash);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Health> health;
    FightMovementDefinition* definition = nullptr;
    FightMovementDefinition* lastDefinition = nullptr;
    Combat::AnimationDefinition* animation = nullptr;
    float exceedAnimationTime = 0.0f;
    float remainingAnimationTime = 0.0f;
    bool isInTransition = false;
    float runTime = -1.0f;
};

}  // namespace App::Combat
