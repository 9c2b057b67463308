#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/BoneCurve.h"
#include "platform/animation/RootMotion.h"

namespace Engine {

// One clip as the state machine sees it: length, looping, events, root motion, curves that drive float
// parameters of the animator, and bone curves that pose a humanoid.
class AnimationClip {
public:
    struct ParameterCurve {
        std::string parameter;
        AnimationCurve curve;
    };

    // Shorter clips are refused: a loop that short would have its events and exit times checked thousands
    // of times a frame for nothing a player could see.
    static constexpr float MinimumLength = 1e-3f;
    // The loop passes whose events one collection reports at most.
    static constexpr int MaxEventPasses = 8;

    // Throws AnimationDataError for a length below MinimumLength.
    AnimationClip(std::string name, float length, bool loop);

    // A clip asset by resource path ("Animation/Clips/Walk"), loaded once through Resources and shared;
    // null after a logged error when it is missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    // Throws AnimationDataError naming the clip and the faulty field. A faulty bone curve is logged instead
    // (with `source`, the asset that holds the clip, when that is not the clip's own name) and left out, so
    // that the bone keeps its bind pose and the rest of the clip plays.
    static AnimationClip FromJson(const nlohmann::json& data, const std::string& name, const std::string& source = {});

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool Loop() const { return loop; }

    const std::vector<AnimationEvent>& Events() const { return events; }
    // Keeps the events in time order.
    void AddEvent(AnimationEvent event);

    const RootMotion& Motion() const { return rootMotion; }
    void SetRootMotion(RootMotion motion) { rootMotion = std::move(motion); }

    const std::vector<ParameterCurve>& ParameterCurves() const { return curves; }
    void AddParameterCurve(std::string parameter, AnimationCurve curve);

    // At most one per bone: a second curve for the same bone replaces the first.
    const std::vector<BoneCurve>& BoneCurves() const { return boneCurves; }
    void SetBoneCurve(BoneCurve curve);

    // Events whose time lies in (from, to] of the clip's unwrapped time, or [from, to] with includeFrom;
    // a looping clip reports an event once for every pass that crosses it, up to MaxEventPasses (the last
    // ones). Playing backwards swaps the ends.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;
    // The clip's own time for an unwrapped time: wrapped for a looping clip, held at the ends otherwise.
    float LocalTime(double time) const;

private:
    std::string name;
    float length;
    bool loop;
    std::vector<AnimationEvent> events;
    RootMotion rootMotion;
    std::vector<ParameterCurve> curves;
    std::vector<BoneCurve> boneCurves;
};

}  // namespace Engine
