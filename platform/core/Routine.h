#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for before it resumes.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;           // GameSeconds, RealSeconds: absolute time to resume at
    std::function<bool()> predicate;  // Until
    long long frame = 0;          // NextFrame: resume in a later frame than this one
};

// A timed routine: a C++20 coroutine started on a behaviour. It resumes on later frames after each wait
// and ends with its object's deactivation or destruction, its scene's unloading, or StopRoutine.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        RoutineState* state = nullptr;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, nullptr); }

    // Awaiting another routine runs it at once, and the caller resumes when it has finished.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(std::coroutine_handle<promise_type> caller);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identity of a running routine, for StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t value) : id(value) {}
    std::uint64_t id = 0;
};

namespace Detail {
// Common awaiter: records the wait on the routine's state and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace Detail

// Waits for that many seconds of scaled game time.
Detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits for that many seconds of real time, whatever the time scale.
Detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame, after Update.
Detail::WaitAwaiter NextFrame();
// Resumes after the next fixed step's physics.
Detail::WaitAwaiter WaitForFixedUpdate();
// Resumes at the end of this frame, after LateUpdate.
Detail::WaitAwaiter WaitForEndOfFrame();
// Resumes in the first frame (after Update) in which the predicate holds.
Detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
Detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace Engine
