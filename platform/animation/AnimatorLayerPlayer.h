#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/AnimatorControllerData.h"
#include "platform/animation/AnimatorTypes.h"
#include "platform/animation/BlendTree.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class AnimatorParameters;

// Receives the state changes of a layer, in order: exits before enters.
class LayerStateObserver {
public:
    virtual ~LayerStateObserver() = default;
    virtual void StateEntered(int layer, int state, const AnimatorStateInfo& info) = 0;
    virtual void StateUpdated(int layer, int state, const AnimatorStateInfo& info) = 0;
    virtual void StateExited(int layer, int state, const AnimatorStateInfo& info) = 0;
};

// The time one state played during a step, in normalized time, with its share of the layer's pose.
// Events, root motion and everything else that happens "between two times" are read from these.
struct PlayedSpan {
    int state;
    double from;
    double to;
    bool includeFrom;  // the state started at `from` in this step: an event exactly there fires
    float weight;
};

// The state machine of one layer on one animator: current state, transition in progress, time.
class AnimatorLayerPlayer {
public:
    AnimatorLayerPlayer(const AnimatorController& controller, int layer);

    // Back to the default state at time 0; nothing announced, nothing pending.
    void Reset();
    // Reports the exit of every state that has entered and not yet left (before the layer goes away).
    void LeaveAll(LayerStateObserver& observer, const AnimatorParameters& parameters);

    // Advances time by deltaSeconds (animator speed already applied), finishes, interrupts or starts
    // transitions, and reports state changes to the observer. Fills `spans` with the time played.
    void Step(float deltaSeconds, AnimatorParameters& parameters, LayerStateObserver& observer,
              std::vector<PlayedSpan>& spans);

    // At once, without blending. A NaN time keeps a state that already plays where it is and starts any
    // other one from 0.
    void Play(int state, double normalizedTime);
    void CrossFade(int state, double durationSeconds, double normalizedOffset);

    bool InTransition() const { return transition.active; }
    int CurrentState() const { return current.state; }
    int NextState() const { return transition.active ? transition.next.state : -1; }
    double CurrentTime() const { return current.time; }
    double NextTime() const { return transition.next.time; }
    // Share of the next state in the blend, 0 without a transition.
    float BlendWeight() const;

    AnimatorStateInfo CurrentInfo(const AnimatorParameters& parameters) const;
    AnimatorStateInfo NextInfo(const AnimatorParameters& parameters) const;
    AnimatorTransitionInfo TransitionInfo() const;

    // The clips a state plays at the current parameter values, with their weights (summing to 1). Valid until
    // that state is asked for again after a change of the parameters.
    const std::vector<WeightedClip>& Clips(int state, const AnimatorParameters& parameters) const;
    // Seconds of one pass: the weighted clip lengths, or 1 for a state without motion.
    float Length(int state, const AnimatorParameters& parameters) const;
    // The clip with the largest weight (its loop flag and events stand for a blend tree), or null.
    const AnimationClip* DominantClip(int state, const AnimatorParameters& parameters) const;
    bool Loops(int state, const AnimatorParameters& parameters) const;

private:
    struct Playing {
        int state = -1;
        double time = 0.0;
        double previous = 0.0;
        bool includeStart = true;
        bool announced = false;
        bool enteredThisStep = false;
    };
    struct Transition {
        bool active = false;
        Playing next;
        const AnimatorTransition* definition = nullptr;  // null for a cross-fade asked by code
        double duration = 0.0;
        double elapsed = 0.0;
        bool anyState = false;
    };
    struct PendingExit {
        int state;
        double time;
    };
    // What a state plays at one version of the parameters. A step asks for it many times over (its length to
    // advance time and for every state info, its dominant clip for events and exit times, its clips for
    // curves, root motion and the pose), while a blend tree's weights move only when its parameters do.
    struct StateMotion {
        std::uint64_t parametersVersion = 0;  // no parameter set has version 0: not sampled yet
        std::vector<WeightedClip> clips;
        float length = 1.0f;
        const AnimationClip* dominant = nullptr;
    };
    const StateMotion& Motion(int state, const AnimatorParameters& parameters) const;

    Playing Fresh(int state, double time) const;
    void Advance(Playing& playing, float deltaSeconds, const AnimatorParameters& parameters, float weight,
                 std::vector<PlayedSpan>& spans);
    bool Passes(const AnimatorTransition& t, const Playing& source, const AnimatorParameters& parameters) const;
    bool ExitTimeReached(const AnimatorTransition& t, const Playing& source, const AnimatorParameters& parameters) const;
    void Begin(const AnimatorTransition& t, bool anyState, AnimatorParameters& parameters);
    bool TryStart(AnimatorParameters& parameters);
    bool TryInterrupt(AnimatorParameters& parameters);
    bool TryInterruptFromSource(AnimatorParameters& parameters);
    bool TryInterruptFromDestination(AnimatorParameters& parameters);
    void Leave(const Playing& playing);
    void ReportExits(LayerStateObserver& observer, const AnimatorParameters& parameters);
    void Announce(LayerStateObserver& observer, const AnimatorParameters& parameters);
    AnimatorStateInfo Info(const Playing& playing, const AnimatorParameters& parameters) const;

    const AnimatorController& controller;
    const AnimatorLayerDefinition& definition;
    int layer;
    Playing current;
    Transition transition;
    std::vector<PendingExit> pendingExits;
    mutable std::vector<StateMotion> motions;  // by state
};

}  // namespace Engine
