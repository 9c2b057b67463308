/*
 * Runs the state machine of one layer: it moves normalized time forward, decides when transitions
 * start, give way or finish, and tells an observer about state changes. Step announces changes
 * made since the last call, advances the playing states into spans, tests transitions against the
 * new times and announces again. Play and CrossFade only alter the stored state and leave the
 * reporting to the next Step. Leave queues exits so that they reach the observer ahead of the
 * enters. Clips and lengths come from a per-state cache that follows the version of the
 * parameters.
 */
#include "platform/animation/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"

namespace Engine {

// The player keeps references to the controller and its layer, so the controller must outlive it,
// and the layer index must be valid. The cache gets one slot per state and is not resized
// afterwards, which keeps references into it usable.
AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorController& controller, int layer)
    : controller(controller), definition(controller.Layers()[layer]), layer(layer), motions(definition.states.size()) {
    Reset();
}

void AnimatorLayerPlayer::Reset() {
    current = Fresh(definition.defaultState, 0.0);
    transition = Transition{};
    // Exits still queued are dropped unreported; an observer that needs them must get LeaveAll
    // first.
    pendingExits.clear();
}

void AnimatorLayerPlayer::LeaveAll(LayerStateObserver& observer, const AnimatorParameters& parameters) {
    if (transition.active) Leave(transition.next);
    Leave(current);
    // Clearing the flags keeps a second call from reporting the same exits, and makes a later Step
    // announce these states as entered again.
    current.announced = transition.next.announced = false;
    ReportExits(observer, parameters);
}

AnimatorLayerPlayer::Playing AnimatorLayerPlayer::Fresh(int state, double time) const {
    Playing p;
    p.state = state;
    p.time = time;
    // With previous equal to time, a state that has not advanced yet covers an empty range when
    // exit times are tested.
    p.previous = time;
    return p;
}

const AnimatorLayerPlayer::StateMotion& AnimatorLayerPlayer::Motion(int state,
                                                                   const AnimatorParameters& parameters) const {
    StateMotion& motion = motions[state];
    // The version alone decides whether the cached motion is reused, so parameter changes that
    // matter to a blend tree must show in Version().
    if (motion.parametersVersion == parameters.Version()) return motion;
    motion.parametersVersion = parameters.Version();
    motion.clips.clear();
    const auto& s = definition.states[state];
    if (s.clip) motion.clips.push_back({s.clip.get(), 1.0f});
    if (s.tree) s.tree->Collect(parameters, 1.0f, motion.clips);
    // A state without clips keeps a length of 1 second, so Advance has a nonzero divisor and its
    // time still runs.
    motion.length = 1.0f;
    motion.dominant = nullptr;
    if (motion.clips.empty()) return motion;
    motion.length = 0.0f;
    // Clips of 2 s and 1 s at weights 0.25 and 0.75 give a pass of 0.5 + 0.75 = 1.25 s.
    for (const auto& c : motion.clips) motion.length += c.weight * c.clip->Length();
    // On equal weights max_element returns the first clip, so the order in which the tree collects
    // them breaks ties.
    motion.dominant = std::max_element(motion.clips.begin(), motion.clips.end(),
                                       [](const WeightedClip& a, const WeightedClip& b) { return a.weight < b.weight; })
                          ->clip;
    return motion;
}

const std::vector<WeightedClip>& AnimatorLayerPlayer::Clips(int state, const AnimatorParameters& parameters) const {
    return Motion(state, parameters).clips;
}

float AnimatorLayerPlayer::Length(int state, const AnimatorParameters& parameters) const {
    return Motion(state, parameters).length;
}

const AnimationClip* AnimatorLayerPlayer::DominantClip(int state, const AnimatorParameters& parameters) const {
    return Motion(state, parameters).dominant;
}

bool AnimatorLayerPlayer::Loops(int state, const AnimatorParameters& parameters) const {
    const AnimationClip* clip = DominantClip(state, parameters);
    return clip && clip->Loop();
}

float AnimatorLayerPlayer::BlendWeight() const {
    if (!transition.active) return 0.0f;
    // A blend without duration counts as complete, which also avoids dividing by zero.
    if (transition.duration <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(transition.elapsed / transition.duration, 0.0, 1.0));
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Playing& playing, const AnimatorParameters& parameters) const {
    const auto& s = definition.states[playing.state];
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(playing.time);
    info.length = Length(playing.state, parameters);
    info.loop = Loops(playing.state, parameters);
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? parameters.Float(s.speedParameter) : 1.0f;
    return info;
}

AnimatorStateInfo AnimatorLayerPlayer::CurrentInfo(const AnimatorParameters& parameters) const {
    return Info(current, parameters);
}

AnimatorStateInfo AnimatorLayerPlayer::NextInfo(const AnimatorParameters& parameters) const {
    return transition.active ? Info(transition.next, parameters) : AnimatorStateInfo{};
}

AnimatorTransitionInfo AnimatorLayerPlayer::TransitionInfo() const {
    if (!transition.active) return {};
    return {BlendWeight(), static_cast<float>(transition.duration), transition.anyState,
            transition.definition == nullptr};
}

void AnimatorLayerPlayer::Advance(Playing& playing, float deltaSeconds, const AnimatorParameters& parameters,
                                  float weight, std::vector<PlayedSpan>& spans) {
    const auto& s = definition.states[playing.state];
    float speed = s.speed * (s.speedParameter >= 0 ? parameters.Float(s.speedParameter) : 1.0f);
    playing.previous = playing.time;
    // Seconds become passes: 0.5 s at speed 2 in a 4 s state adds 0.25. The time is not wrapped
    // for loops, so its whole part counts the finished passes.
    playing.time += static_cast<double>(deltaSeconds) * speed / Length(playing.state, parameters);
    spans.push_back({playing.state, playing.previous, playing.time, playing.includeStart, weight});
    // The start point belongs to the first span alone; left set, an event there would fire again
    // in the next step.
    playing.includeStart = false;
}

bool AnimatorLayerPlayer::ExitTimeReached(const AnimatorTransition& t, const Playing& source,
                                          const AnimatorParameters& parameters) const {
    if (!t.hasExitTime) return true;
    double from = source.previous, to = source.time, e = t.exitTime;
    // An exit time of 1 or more counts total passes, so 2.5 is the middle of the third. Here, and
    // in states that do not loop, the test stays true once reached, so a transition held back by
    // its conditions can still start later.
    if (e >= 1.0 || !Loops(source.state, parameters)) return to >= e;
    // A looping state offers an exit time below 1 once per pass, at the moment the pass crosses it. Only the
    // first pass that could reach past from needs testing, whatever the range's length; its neighbours are
    // tested too, as from - e may round either way.
    if (!std::isfinite(from) || !std::isfinite(to)) return false;
    // For from 2.9, to 3.3 and e 0.2, the passes run from 2 to 3 and nearest is ceil(2.7) = 3. The
    // loop tries 2.2, which lies before the range, then 3.2, which lies inside it.
    const double firstPass = std::floor(from), lastPass = std::floor(to);
    const double nearest = std::max(firstPass, std::ceil(from - e));
    for (double pass = std::max(firstPass, nearest - 1.0); pass <= std::min(lastPass, nearest + 1.0); pass += 1.0) {
        double at = pass + e;
        // The range excludes from and includes to, so an exit time on the border of two steps is
        // offered once. A state begun in this very step has from equal to to, and only
        // includeStart lets its starting point match.
        if ((source.includeStart ? at >= from : at > from) && at <= to) return true;
    }
    return false;
}

bool AnimatorLayerPlayer::Passes(const AnimatorTransition& t, const Playing& source,
                                 const AnimatorParameters& parameters) const {
    // All conditions must hold, and an empty list passes. Triggers are only read here; Begin
    // clears them, so a transition that fails a later test does not use them up.
    for (const auto& c : t.conditions) {
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = parameters.Bool(c.parameter); break;
            case AnimatorConditionMode::IfNot: holds = !parameters.Bool(c.parameter); break;
            case AnimatorConditionMode::Greater: holds = parameters.NumericValue(c.parameter) > c.threshold; break;
            case AnimatorConditionMode::Less: holds = parameters.NumericValue(c.parameter) < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = parameters.NumericValue(c.parameter) == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = parameters.NumericValue(c.parameter) != c.threshold; break;
        }
        if (!holds) return false;
    }
    return ExitTimeReached(t, source, parameters);
}

void AnimatorLayerPlayer::Leave(const Playing& playing) {
    // A state replaced before it was announced leaves no exit, which keeps enters and exits
    // paired. State and time are copied because the caller is about to overwrite the record.
    if (playing.announced) pendingExits.push_back({playing.state, playing.time});
}

void AnimatorLayerPlayer::Begin(const AnimatorTransition& t, bool anyState, AnimatorParameters& parameters) {
    // Triggers are consumed as the transition starts, so another one tested later in the same step
    // no longer sees them set.
    for (const auto& c : t.conditions)
        if (controller.Parameters()[c.parameter].type == AnimatorParameterType::Trigger)
            parameters.SetBool(c.parameter, false);
    // A relative duration is measured on the current state: 0.25 of a 2 s state is 0.5 s. The
    // current state must therefore already be the source of the new blend when this is called.
    double duration = t.fixedDuration ? t.duration : t.duration * Length(current.state, parameters);
    Playing next = Fresh(t.destination, t.offset);
    next.enteredThisStep = true;
    // Without a blend the destination becomes current at once, and no transition stays active.
    if (duration <= 0.0) {
        Leave(current);
        current = next;
        transition = Transition{};
        return;
    }
    // The address of t points into the controller's definition and serves later to find the
    // interruption rule and to recognize this same transition.
    transition = Transition{true, next, &t, duration, 0.0, anyState};
}

bool AnimatorLayerPlayer::TryStart(AnimatorParameters& parameters) {
    // Any-state transitions go before the state's own, and within each list the first that passes
    // wins, so the authored order is the priority.
    for (const auto& t : definition.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == current.state) continue;
        if (Passes(t, current, parameters)) {
            Begin(t, true, parameters);
            return true;
        }
    }
    for (const auto& t : definition.states[current.state].transitions) {
        if (Passes(t, current, parameters)) {
            Begin(t, false, parameters);
            return true;
        }
    }
    return false;
}

bool AnimatorLayerPlayer::TryInterruptFromSource(AnimatorParameters& parameters) {
    auto consider = [&](const AnimatorTransition& t, bool anyState) {
        // The running transition is skipped, as its conditions may still hold and it would
        // otherwise restart itself over and over.
        if (&t == transition.definition) return false;
        // During a blend two states are playing, so the ban on self-transitions covers the source
        // and the destination.
        if (anyState && !t.canTransitionToSelf && (t.destination == current.state || t.destination == NextState()))
            return false;
        if (!Passes(t, current, parameters)) return false;
        // The old destination is abandoned while the source plays on. Its exit must be queued
        // before Begin overwrites transition.next.
        Leave(transition.next);
        Begin(t, anyState, parameters);
        return true;
    };
    for (const auto& t : definition.anyStateTransitions)
        if (consider(t, true)) return true;
    for (const auto& t : definition.states[current.state].transitions)
        if (consider(t, false)) return true;
    return false;
}

bool AnimatorLayerPlayer::TryInterruptFromDestination(AnimatorParameters& parameters) {
    for (const auto& t : definition.states[transition.next.state].transitions) {
        if (!Passes(t, transition.next, parameters)) continue;
        // The destination takes over as the source of the new blend.
        Leave(current);
        // The destination is promoted before Begin, which reads current to measure the duration.
        // Clearing the transition does not disturb t, which lives in the controller's definition.
        current = transition.next;
        transition = Transition{};
        Begin(t, false, parameters);
        return true;
    }
    return false;
}

bool AnimatorLayerPlayer::TryInterrupt(AnimatorParameters& parameters) {
    // A cross-fade asked for by code has no definition, hence no interruption rule, and runs until
    // it finishes or another call replaces it.
    if (!transition.definition) return false;
    switch (transition.definition->interruption) {
        case TransitionInterruptionSource::None: return false;
        case TransitionInterruptionSource::Source: return TryInterruptFromSource(parameters);
        case TransitionInterruptionSource::Destination: return TryInterruptFromDestination(parameters);
        case TransitionInterruptionSource::SourceThenDestination:
            // The second group is tried only if the first started nothing, so at most one
            // interruption happens per step.
            return TryInterruptFromSource(parameters) || TryInterruptFromDestination(parameters);
        case TransitionInterruptionSource::DestinationThenSource:
            return TryInterruptFromDestination(parameters) || TryInterruptFromSource(parameters);
    }
    return false;
}

void AnimatorLayerPlayer::ReportExits(LayerStateObserver& observer, const AnimatorParameters& parameters) {
    if (pendingExits.empty()) return;  // the common step: no list to take over and drop
    std::vector<PendingExit> exits;
    // The list is taken over before the callbacks run, so an exit queued by one of them waits for
    // the next report and does not disturb this loop.
    exits.swap(pendingExits);
    for (const auto& e : exits) {
        Playing gone = Fresh(e.state, e.time);
        observer.StateExited(layer, e.state, Info(gone, parameters));
    }
}

void AnimatorLayerPlayer::Announce(LayerStateObserver& observer, const AnimatorParameters& parameters) {
    ReportExits(observer, parameters);
    // The current state is announced before the next one; the null entry stands for no transition
    // and is skipped.
    for (Playing* p : {&current, transition.active ? &transition.next : nullptr}) {
        if (!p || p->announced) continue;
        // Set before the callback, so that a nested announcement would not enter the state twice.
        p->announced = true;
        p->enteredThisStep = true;
        observer.StateEntered(layer, p->state, Info(*p, parameters));
    }
}

void AnimatorLayerPlayer::Step(float deltaSeconds, AnimatorParameters& parameters, LayerStateObserver& observer,
                               std::vector<PlayedSpan>& spans) {
    // Changes made since the last step (Play, CrossFade, the first step after a reset) are reported first.
    current.enteredThisStep = false;
    // The flags are cleared before Announce because it sets them again for states it enters now,
    // and those get no update at the end of this step.
    transition.next.enteredThisStep = false;
    Announce(observer, parameters);

    if (transition.active) {
        // Elapsed time moves first, so the weights describe the end of the step: at 0.2 s of a 0.5
        // s blend the next state has 0.4 and the current one 0.6.
        transition.elapsed += deltaSeconds;
        float w = BlendWeight();
        Advance(current, deltaSeconds, parameters, 1.0f - w, spans);
        Advance(transition.next, deltaSeconds, parameters, w, spans);
        // Interruption is tried before completion, so a transition due to end in this step can
        // still be cut.
        if (!TryInterrupt(parameters) && transition.elapsed >= transition.duration) {
            Leave(current);
            current = transition.next;
            transition = Transition{};
        }
    } else {
        Advance(current, deltaSeconds, parameters, 1.0f, spans);
    }
    // This also runs right after a blend has finished, so the promoted state can start its own
    // transition without waiting a step.
    if (!transition.active) TryStart(parameters);

    // A state entered during this step has not played yet; an event at its start time fires now.
    for (Playing* p : {&current, transition.active ? &transition.next : nullptr}) {
        if (!p || !p->includeStart) continue;
        // The span has no length and weight 0, so it carries the start point without adding motion
        // or pose. Clearing the flag below keeps the next Advance from including that point again.
        spans.push_back({p->state, p->time, p->time, true, 0.0f});
        p->includeStart = false;
    }
    // The second report covers what this step changed, before the updates, so a state that has
    // just left receives none.
    Announce(observer, parameters);
    for (Playing* p : {&current, transition.active ? &transition.next : nullptr})
        if (p && p->announced && !p->enteredThisStep) observer.StateUpdated(layer, p->state, Info(*p, parameters));
}

void AnimatorLayerPlayer::Play(int state, double normalizedTime) {
    if (transition.active) {
        Leave(transition.next);
        transition = Transition{};
    }
    // Playing the current state again only moves its time, without an exit or enter. A running
    // transition has been cancelled by then, even when a NaN time leaves the state where it is.
    if (state == current.state) {
        if (std::isnan(normalizedTime)) return;
        current.time = current.previous = normalizedTime;
        // The new position counts as a start, so an event exactly there fires on the next step.
        current.includeStart = true;
        return;
    }
    Leave(current);
    current = Fresh(state, std::isnan(normalizedTime) ? 0.0 : normalizedTime);
}

void AnimatorLayerPlayer::CrossFade(int state, double durationSeconds, double normalizedOffset) {
    if (durationSeconds <= 0.0) {
        Play(state, normalizedOffset);
        return;
    }
    // Only the pending destination is dropped; the current state goes on as the source of the new
    // blend, without a snapshot of the old mix.
    if (transition.active) Leave(transition.next);
    Playing next = Fresh(state, std::isnan(normalizedOffset) ? 0.0 : normalizedOffset);
    // The null definition marks a blend asked for by code, and its duration is in seconds, not a
    // share of the state's length.
    transition = Transition{true, next, nullptr, durationSeconds, 0.0, false};
}

}  // namespace Engine
