#pragma once

#include <functional>
#include <typeindex>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class NavMeshAgent;
}

namespace App::AI {

class IAIEntity;

// One state of an AIStateMachine: a plain object made once per body. Its successor rule is GetNextState;
// the timer gives states that think less often than every frame their OnTimerTick.
class AIState {
public:
    using StateLookup = std::function<AIState*(std::type_index)>;

    explicit AIState(IAIEntity& entity) : entity(entity) {}
    virtual ~AIState() = default;
    AIState(const AIState&) = delete;
    AIState& operator=(const AIState&) = delete;

    // Itself keeps the state; null sends the machine to its default state.
    virtual AIState* GetNextState() = 0;

    void Enter();
    void Update(float deltaTime);
    void Exit();
    // Asked by a state of a successor it is about to name; the machine never asks.
    bool IsValid() { return OnIsValid(); }

    IAIEntity& AIEntity() const { return entity; }
    Engine::NavMeshAgent* NavMeshAgent() const;
    glm::vec3 Position() const;
    float TimerInterval() const { return timerInterval; }
    // Installed by the machine's Initialize.
    void SetGetState(StateLookup lookup) { getState = std::move(lookup); }

protected:
    virtual void OnEnter() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnTimerTick() {}
    virtual void OnExit() {}
    virtual bool OnIsValid() { return true; }

    // 0 or less ticks in every update.
    void SetTimerInterval(float seconds) { timerInterval = seconds; }

    // The sibling state of exactly type T, or null when the machine has none.
    template <class T>
    T* GetFollower() const {
        return getState ? static_cast<T*>(getState(std::type_index(typeid(T)))) : nullptr;
    }

private:
    bool CanTimerTick();

    IAIEntity& entity;
    StateLookup getState;
    float timerInterval = 0.0f;
    DurationTimer timer;
};

}  // namespace App::AI
