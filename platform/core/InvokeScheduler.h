#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class Behaviour;

// Delayed and repeating calls of methods registered by name, on game time. A call that falls due while
// its object is inactive is skipped (a repeating one keeps its schedule).
class InvokeScheduler {
public:
    void Add(Behaviour& target, std::string_view method, double dueTime, float interval, bool repeating);
    void Cancel(const Behaviour& target, std::string_view method);
    void CancelAll(const Behaviour& target);
    bool IsInvoking(const Behaviour& target, std::string_view method) const;
    bool IsInvoking(const Behaviour& target) const;
    // Ends every pending call whose target is gone (scene unload).
    void DropDead();

    // Runs the calls that are due at this game time.
    void Run(double gameTime);

private:
    struct Entry {
        Ref<Behaviour> target;
        const Behaviour* key;
        std::string method;
        double due;
        float interval;
        bool repeating;
        bool cancelled = false;
    };
    std::vector<Entry> entries;
};

}  // namespace Engine
