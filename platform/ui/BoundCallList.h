#pragma once

#include <string>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace Engine {

class Component;

// A widget event's calls bound by name to methods of scene components (as a scene binds a button to
// "OnClick" of some component). A call with an argument of its own passes that; one without passes the
// event's value (a slider's value, a toggle's state as 0 or 1, a text field's text). A call whose target is
// gone or lacks the method is logged as an error when the event fires.
class BoundCallList {
public:
    void Add(Component& target, std::string method, MessageArg argument = {});
    void Clear() { calls.clear(); }
    int Count() const { return static_cast<int>(calls.size()); }

    void Invoke(const MessageArg& eventValue = {}) const;

private:
    struct Call {
        Ref<Component> target;
        std::string method;
        MessageArg argument;
    };
    std::vector<Call> calls;
};

}  // namespace Engine
