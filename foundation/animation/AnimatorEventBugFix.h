#pragma once

#include <vector>

namespace App {

// Lets each of a few animation events take effect once per run of an action: a clip event can fire more
// than once, for example when a transition replays the start of the clip.
class AnimatorEventBugFix {
public:
    explicit AnimatorEventBugFix(int size) : eventFired(static_cast<std::size_t>(size > 0 ? size : 0), false) {}

    // False when the event already fired in this run; otherwise marks it and answers true. An index outside
    // the flags answers false.
    bool SetFiredAndTest(int eventIndex);
    void Clear();

private:
    std::vector<bool> eventFired;
};

}  // namespace App
