/*
 * Keeps one flag per event index: the first call for an index returns true, repeats return false
 * until Clear resets the flags for the next run.
 */
#include "foundation/animation/AnimatorEventBugFix.h"

#include <algorithm>

namespace App {

bool AnimatorEventBugFix::SetFiredAndTest(int eventIndex) {
    if (eventIndex < 0 || eventIndex >= static_cast<int>(eventFired.size())) return false;
    const auto index = static_cast<std::size_t>(eventIndex);
    if (eventFired[index]) return false;
    eventFired[index] = true;
    return true;
}

void AnimatorEventBugFix::Clear() { std::fill(eventFired.begin(), eventFired.end(), false); }

}  // namespace App
