#pragma once

#include <typeindex>
#include <vector>

namespace App::AI {

class AIState;
class IAIEntity;

// Switches a body between a fixed list of states, asking the current one for its successor at the start of
// every update. The owner builds it, calls Initialize once and sets it running; a stopped machine keeps its
// current state untouched.
class AIStateMachine {
public:
    explicit AIStateMachine(IAIEntity& entity);
    virtual ~AIStateMachine();
    AIStateMachine(const AIStateMachine&) = delete;
    AIStateMachine& operator=(const AIStateMachine&) = delete;

    // Builds the states and links each to its siblings; enters none.
    void Initialize();
    // One frame: the successor is chosen (one switch at most), then the current state is updated.
    void Update();
    void TrySetNewState();
    // The state the next update would switch to, without switching.
    AIState* GetNextState() const;
    // The state whose type is exactly that type (no base-class match), or null.
    AIState* GetState(std::type_index type) const;

    bool IsRunning() const { return running; }
    void SetIsRunning(bool value) { running = value; }
    AIState* Current() const { return current; }
    IAIEntity& AIEntity() const { return entity; }
    const std::vector<AIState*>& States() const { return states; }

protected:
    // The state to fall back to; one of States.
    virtual AIState* DefaultState() const = 0;
    // Creates the states and appends them (the machine's subclass owns them and remembers its default).
    virtual void GenerateStates(std::vector<AIState*>& list) = 0;
    virtual void OnInitialize() {}

private:
    IAIEntity& entity;
    std::vector<AIState*> states;
    AIState* current = nullptr;
    bool running = false;
};

}  // namespace App::AI
