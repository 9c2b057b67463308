/*
 * Runs each routine as a stack of nested coroutine handles. Start makes a state and drives it at
 * once; Drive resumes the top handle until the routine waits, fails or ends. The Resume functions
 * then walk the states at their points in the frame, drive those whose wait is met and collect the
 * stopped ones. Awaiters reach the scheduler through the RoutineState that each promise points to,
 * so that pointer must be set before a handle is first resumed.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }

RoutineWait WaitOf(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    return wait;
}

double Now(const TimeState& clock) { return clock.inFixedStep ? clock.fixedTime : clock.gameTime; }
}  // namespace

void Routine::await_suspend(std::coroutine_handle<promise_type> caller) {
    RoutineState& state = StateOf(caller);
    // Release empties this Routine, so its destructor cannot destroy a handle that the stack now
    // owns. Drive notices the deeper stack and resumes the child at once.
    Handle child = Release();
    child.promise().state = &state;
    state.stack.push_back(child);
    state.wait = WaitOf(RoutineWait::Kind::Child);
}

namespace Detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) { StateOf(h).wait = std::move(wait); }
}  // namespace Detail

Detail::WaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w = WaitOf(RoutineWait::Kind::GameSeconds);
    w.until = Now(World::Current().Clock()) + seconds;
    return {std::move(w)};
}

Detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    RoutineWait w = WaitOf(RoutineWait::Kind::RealSeconds);
    w.until = World::Current().Clock().realtime + seconds;
    return {std::move(w)};
}

Detail::WaitAwaiter NextFrame() {
    RoutineWait w = WaitOf(RoutineWait::Kind::NextFrame);
    w.frame = World::Current().Clock().frameCount;
    return {std::move(w)};
}

Detail::WaitAwaiter WaitForFixedUpdate() { return {WaitOf(RoutineWait::Kind::FixedStep)}; }

Detail::WaitAwaiter WaitForEndOfFrame() { return {WaitOf(RoutineWait::Kind::EndOfFrame)}; }

Detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w = WaitOf(RoutineWait::Kind::Until);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

Detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states) Finish(*state);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId;
    state->owner = &owner;
    state->ownerObject = &owner.GameObject();
    Routine::Handle handle = routine.Release();
    handle.promise().state = state.get();
    state->stack.push_back(handle);
    // The state sits behind a unique_ptr, so this reference stays valid if the routine starts
    // others and the vector reallocates.
    RoutineState& ref = *state;
    states.push_back(std::move(state));
    Drive(ref);
    return RoutineHandle(ref.id);
}

void RoutineScheduler::Drive(RoutineState& state) {
    state.running = true;
    while (!state.stack.empty() && !state.stopped) {
        Routine::Handle top = state.stack.back();
        // Taken before resuming, because awaiting a child pushes onto the stack: a depth of 1 that
        // has become 2 means there is a child to run.
        std::size_t depth = state.stack.size();
        top.resume();
        // An exception from a nested routine is logged and ends the whole stack; it is not
        // rethrown into the routine awaiting it.
        if (auto error = std::exchange(top.promise().exception, nullptr)) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError("A routine ended with an unknown exception.");
            }
            state.stopped = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            state.stack.erase(state.stack.begin() + static_cast<long>(depth) - 1);
            continue;  // the caller resumes at once
        }
        if (state.stack.size() > depth) continue;  // a nested routine was pushed: run it now
        break;                                     // waiting
    }
    // Must be cleared before Finish, which would otherwise just set the stopped flag and leave the
    // handles undestroyed.
    state.running = false;
    if (state.stopped || state.stack.empty()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    // A routine may stop itself through code it calls. Destroying a coroutine that is not
    // suspended is undefined behaviour, so the stop is only marked here and Drive finishes it once
    // resume returns.
    if (state.running) {
        state.stopped = true;
        return;
    }
    // Top first, so that a nested routine is destroyed before the caller awaiting it.
    for (auto it = state.stack.rbegin(); it != state.stack.rend(); ++it) it->destroy();
    state.stack.clear();
    state.stopped = true;
}

// The stopped state stays listed until Collect, so a routine that stops another does not shift the
// indexes of the walk resuming it. An empty handle has id 0 and matches nothing, as ids start at
// 1.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states)
        if (state->id == handle.id) Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& state : states)
        if (state->owner.Get() == &owner) Finish(*state);
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
    for (auto& state : states)
        if (state->ownerObject == &object) Finish(*state);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(states.begin(), states.end(),
                       [&](auto& s) { return s->id == handle.id && !s->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(states.begin(), states.end(), [](auto& s) { return !s->stopped; }));
}

bool RoutineScheduler::Due(const RoutineState& state) const {
    const TimeState& clock = world.Clock();
    switch (state.wait.kind) {
        // A wait taken in frame 10 is due from frame 11, even if this pass has yet to run in frame
        // 10.
        case RoutineWait::Kind::NextFrame: return clock.frameCount > state.wait.frame;
        case RoutineWait::Kind::GameSeconds: return clock.gameTime >= state.wait.until;
        case RoutineWait::Kind::RealSeconds: return clock.realtime >= state.wait.until;
        case RoutineWait::Kind::Until: return state.wait.predicate && state.wait.predicate();
        default: return false;
    }
}

void RoutineScheduler::ResumeWhere(RoutineWait::Kind kind) {
    // The count is fixed up front, so routines started during the walk, which Start has already
    // driven to their first wait, are not resumed again in it.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states[i];
        if (state.stopped) continue;
        if (!state.owner) {
            Finish(state);
            continue;
        }
        // NextFrame stands for the whole pass after Update, where Due also tests seconds and
        // predicates. The other passes just match the kind of wait.
        bool due = kind == RoutineWait::Kind::NextFrame ? Due(state) : state.wait.kind == kind;
        if (due) Drive(state);
    }
    Collect();
}

void RoutineScheduler::ResumeFrame() { ResumeWhere(RoutineWait::Kind::NextFrame); }
void RoutineScheduler::ResumeFixed() { ResumeWhere(RoutineWait::Kind::FixedStep); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeWhere(RoutineWait::Kind::EndOfFrame); }

void RoutineScheduler::Collect() {
    // A state still running is kept, because a Drive further up the call stack holds a reference
    // to it.
    std::erase_if(states, [](const std::unique_ptr<RoutineState>& s) { return s->stopped && !s->running; });
}

}  // namespace Engine
