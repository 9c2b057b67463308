#pragma once

#include <vector>

#include "foundation/animation/AnimatorState.h"

namespace App {

// A group of state handles (a sub-machine of the animation contract): does any of them run?
class AnimatorMachine {
public:
    AnimatorMachine() = default;
    explicit AnimatorMachine(std::vector<AnimatorState> states) : states(std::move(states)) {}

    bool Running() const;
    bool RunningNext() const;
    // For each state in order: Running, then RunningNext.
    bool RunningNowOrNext() const;
    const std::vector<AnimatorState>& States() const { return states; }

private:
    std::vector<AnimatorState> states;
};

}  // namespace App
