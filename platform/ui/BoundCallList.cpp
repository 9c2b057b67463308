/*
 * Keeps each call as a target, a method name and an argument, and resolves them only when Invoke
 * runs: the target through its Ref, then the name through the target's method table. A failed
 * lookup is logged and the loop moves on to the next call.
 */
#include "platform/ui/BoundCallList.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"

namespace Engine {

void BoundCallList::Add(Component& target, std::string method, MessageArg argument) {
    calls.push_back({Ref<Component>(&target), std::move(method), std::move(argument)});
}

void BoundCallList::Invoke(const MessageArg& eventValue) const {
    // A call may rebind the list (a handler that reloads a panel); run over a snapshot.
    std::vector<Call> snapshot = calls;
    for (const Call& call : snapshot) {
        Component* target = call.target.Get();
        if (!target) {
            Debug::LogError("Bound call \"{0}\" has no target: the component was destroyed", call.method);
            continue;
        }
        // The monostate alternative marks a call with no argument of its own, so a bound 0 still
        // wins over the event's value.
        const MessageArg& arg = std::holds_alternative<std::monostate>(call.argument) ? eventValue : call.argument;
        if (!target->Methods().Call(*target, call.method, arg))
            Debug::LogError("Bound call: {0} has no method \"{1}\"", target->ToString(), call.method);
    }
}

}  // namespace Engine
