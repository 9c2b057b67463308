/*
 * Holds delayed calls in one flat list and runs those whose due time has been reached, looking
 * each method up by name in the target's table. Cancelling only marks an entry; marked entries and
 * those with dead targets are erased together by DropDead, which Run calls last. This keeps
 * indices stable while called methods add or cancel calls.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"

namespace Engine {

void InvokeScheduler::Add(Behaviour& target, std::string_view method, double dueTime, float interval, bool repeating) {
    // The handle tells whether the target still lives, while the raw pointer serves only for
    // identity comparison and is not dereferenced.
    entries.push_back(Entry{Ref<Behaviour>(&target), &target, std::string(method), dueTime, interval, repeating});
}

void InvokeScheduler::Cancel(const Behaviour& target, std::string_view method) {
    for (auto& e : entries)
        if (e.key == &target && e.method == method) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Behaviour& target) {
    for (auto& e : entries)
        if (e.key == &target) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour& target, std::string_view method) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.target && e.key == &target && e.method == method;
    });
}

bool InvokeScheduler::IsInvoking(const Behaviour& target) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return !e.cancelled && e.target && e.key == &target; });
}

void InvokeScheduler::DropDead() {
    std::erase_if(entries, [](const Entry& e) { return e.cancelled || !e.target; });
}

void InvokeScheduler::Run(double gameTime) {
    // Calls may add or cancel calls: walk by index over the entries present now.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].cancelled || entries[i].due > gameTime) continue;
        Behaviour* target = entries[i].target.Get();
        if (!target) {
            entries[i].cancelled = true;
            continue;
        }
        // Copied because the call below may add entries and reallocate the list, which would
        // invalidate a reference into it.
        std::string method = entries[i].method;
        // Rescheduled before the call, so the method can cancel its own repetition. Missed repeats
        // are not made up one by one: due 1.0 with interval 0.5 becomes 1.5 at time 1.2, but 3.0
        // at time 3.0.
        if (entries[i].repeating)
            entries[i].due = std::max(entries[i].due + std::max(entries[i].interval, 0.0f), gameTime);
        else
            entries[i].cancelled = true;
        if (!target->GameObject().ActiveInHierarchy()) continue;
        if (!target->Methods().Call(*target, method, {}))
            Debug::LogError("Trying to Invoke method: {0}.{1} couldn't be called.", target->TypeName(), method);
    }
    DropDead();
}

}  // namespace Engine
