#pragma once

namespace App {

// A part of a reusable object: whoever hands the object out again (a pool, a respawn) calls it on every
// implementing component, so that no state of the previous use leaks into the next.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void ResetStates() = 0;
};

}  // namespace App
