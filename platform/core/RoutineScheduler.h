#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class Behaviour;
class GameObject;
class World;

// One started routine: the stack of nested routines it is running (the top runs) and what it waits for.
struct RoutineState {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    const GameObject* ownerObject = nullptr;
    std::vector<Routine::Handle> stack;
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
};

// Runs the world's routines at their points in the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    void StopAllOn(const GameObject& object);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // After Update: routines waiting for a later frame, game or real seconds, or a predicate.
    void ResumeFrame();
    // After each fixed step's physics.
    void ResumeFixed();
    // After LateUpdate.
    void ResumeEndOfFrame();

private:
    void Drive(RoutineState& state);
    void Finish(RoutineState& state);
    bool Due(const RoutineState& state) const;
    void ResumeWhere(RoutineWait::Kind kind);
    void Collect();

    World& world;
    std::vector<std::unique_ptr<RoutineState>> states;
    std::uint64_t lastId = 0;
};

}  // namespace Engine
