/*
 * Answers for a group of states by asking them in turn and stopping at the first that says yes; an
 * empty group answers false to all three questions.
 */
#include "foundation/animation/AnimatorMachine.h"

#include <algorithm>

namespace App {

bool AnimatorMachine::Running() const {
    return std::any_of(states.begin(), states.end(), [](const AnimatorState& s) { return s.Running(); });
}

bool AnimatorMachine::RunningNext() const {
    return std::any_of(states.begin(), states.end(), [](const AnimatorState& s) { return s.RunningNext(); });
}

bool AnimatorMachine::RunningNowOrNext() const {
    return std::any_of(states.begin(), states.end(), [](const AnimatorState& s) { return s.RunningNowOrNext(); });
}

}  // namespace App
