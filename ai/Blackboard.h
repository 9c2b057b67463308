#pragma once

namespace App::AI {

// Per-body memory of a state machine that outlives its states' visits.
class Blackboard {
public:
    virtual ~Blackboard() = default;
    void Reset() { OnReset(); }

protected:
    virtual void OnReset() = 0;
};

}  // namespace App::AI
