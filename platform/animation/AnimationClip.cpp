/*
 * Builds clips from JSON and answers questions about their time. Load registers a parser with
 * Resources that runs FromJson, which constructs the clip first, because its length bounds the
 * events and bone keys, and then adds the optional parts. Faults travel as AnimationDataError,
 * except that ReadBoneCurves catches them bone by bone. During playback callers pass unwrapped
 * time: LocalTime folds it into the clip, while CollectEvents lays the events out along it pass by
 * pass.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationDataError.h"
#include "platform/animation/AnimationJson.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace Json = AnimationJson;

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name(std::move(name)), length(length), loop(loop) {
    // The negated comparison also refuses a NaN length, which a plain "less than" test would let
    // through. A positive length keeps the fmod and divisions by it below defined. The message
    // reads this->name because the parameter of the same name has already been moved from.
    if (!(length >= MinimumLength))
        throw AnimationDataError("clip '" + this->name + "': length must be at least " + std::to_string(MinimumLength) +
                                 " s");
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty()) throw AnimationDataError("clip '" + name + "': event without a function name");
    // Both ends are allowed, so an event may sit at exactly 0 or exactly at the clip's length.
    if (event.time < 0.0f || event.time > length)
        throw AnimationDataError("clip '" + name + "': event '" + event.functionName + "' lies outside the clip");
    // upper_bound places the new event behind those of equal time, so events at the same moment
    // keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

// Unlike SetBoneCurve, this appends without looking for an earlier curve of the same parameter.
void AnimationClip::AddParameterCurve(std::string parameter, AnimationCurve curve) {
    curves.push_back({std::move(parameter), std::move(curve)});
}

void AnimationClip::SetBoneCurve(BoneCurve curve) {
    for (auto& c : boneCurves)
        if (c.Bone() == curve.Bone()) {
            c = std::move(curve);
            return;
        }
    boneCurves.push_back(std::move(curve));
}

float AnimationClip::LocalTime(double time) const {
    if (loop) {
        // fmod keeps the sign of the time, so negative results are shifted up by one length: with
        // length 2, -0.5 becomes 1.5. A time of exactly 2 wraps to 0, whereas a clip that does not
        // loop stays at 2.
        double wrapped = std::fmod(time, static_cast<double>(length));
        if (wrapped < 0.0) wrapped += length;
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

// Appends to out without clearing it. The pointers refer to this clip's own event list, so they
// stay valid only while the clip lives and no event is added.
void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty()) return;
    if (to < from) std::swap(from, to);
    // Clamping keeps a finished clip from repeating its last event. With length 2, the range (1.9,
    // 2.3] becomes (1.9, 2] and reports an event at 2; the following (2.3, 2.6] becomes (2, 2],
    // which is empty unless includeFrom is set.
    if (!loop) {
        from = std::clamp(from, 0.0, static_cast<double>(length));
        to = std::clamp(to, 0.0, static_cast<double>(length));
    }
    auto crossed = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!loop) {
        for (const auto& e : events)
            if (crossed(e.time)) out.push_back(&e);
        return;
    }
    // Passes of the loop touched by the range; each event is tested once per pass with exact comparisons,
    // so that consecutive ranges (which share their ends) never report a crossing twice. A range over more
    // passes than MaxEventPasses (a fast clip, a long frame) reports its last ones only.
    if (!std::isfinite(from) || !std::isfinite(to)) return;
    // With length 2, an event at 0.5 and the range (1, 4.6], lastPass is 2 and passes is 3. The
    // event is tested at 0.5, 2.5 and 4.5, and the last two are reported.
    double L = length;
    double lastPass = std::floor(to / L);
    // The cap is applied while the count is still a double, since a huge count would not fit the
    // int. A range over 20 passes is cut to its last 8.
    int passes = static_cast<int>(std::min(lastPass - std::floor(from / L) + 1.0, double{MaxEventPasses}));
    // Counting back from the oldest pass emits events in rising time, also when the ends were
    // swapped for backward playback.
    for (int back = passes - 1; back >= 0; --back)
        for (const auto& e : events)
            if (crossed((lastPass - back) * L + e.time)) out.push_back(&e);
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    // The initializer of a local static runs once, on the first call, so the loader is in place
    // before Resources::Load below asks for it.
    static const bool registered = [] {
        Resources::RegisterLoader<AnimationClip>([](std::string_view p) {
            return Json::LoadAsset<AnimationClip>(p, "Animation clip", [](const nlohmann::json& data, std::string name) {
                // The name passed in is the resource path, so errors already identify the asset
                // and no separate source is needed.
                return std::make_shared<AnimationClip>(FromJson(data, name));
            });
        });
        return true;
    }();
    (void)registered;
    return Resources::Load<AnimationClip>(path);
}

namespace {

AnimationEvent ReadEvent(const nlohmann::json& data, const std::string& context) {
    Json::CheckKeys(data, {"time", "function", "float", "int", "string", "object"}, context);
    AnimationEvent event;
    event.time = Json::Number(data, "time", context);
    event.functionName = Json::String(data, "function", context);
    // Counts the argument keys present, because each later one would overwrite the variant. With
    // none, the argument stays std::monostate; "float" together with "int" counts 2 and is
    // refused.
    int arguments = 0;
    if (data.contains("float")) {
        event.argument = Json::Number(data, "float", context);
        ++arguments;
    }
    if (data.contains("int")) {
        event.argument = Json::Integer(data["int"], context + " 'int'");
        ++arguments;
    }
    if (data.contains("string")) {
        event.argument = Json::String(data, "string", context);
        ++arguments;
    }
    if (data.contains("object")) {
        // The wrapper type keeps an object path distinct from a plain string argument inside the
        // variant.
        event.argument = EventObjectPath{Json::String(data, "object", context)};
        ++arguments;
    }
    if (arguments > 1) throw AnimationDataError(context + ": an event takes one argument at most");
    return event;
}

RootMotion ReadRootMotion(const nlohmann::json& data, const std::string& context) {
    Json::CheckKeys(data, {"velocity", "angularVelocity", "position", "yaw"}, context);
    bool constant = data.contains("velocity") || data.contains("angularVelocity");
    bool curves = data.contains("position") || data.contains("yaw");
    if (constant && curves) throw AnimationDataError(context + ": give either velocities or curves, not both");
    if (curves) {
        // An axis or yaw that is not given stays an empty curve, which evaluates to 0 at every
        // time.
        AnimationCurve x, y, z, yaw;
        if (data.contains("position")) {
            const auto& p = data["position"];
            Json::CheckKeys(p, {"x", "y", "z"}, context + " position");
            if (p.contains("x")) x = Json::Curve(p["x"], context + " position x");
            if (p.contains("y")) y = Json::Curve(p["y"], context + " position y");
            if (p.contains("z")) z = Json::Curve(p["z"], context + " position z");
        }
        if (data.contains("yaw")) yaw = Json::Curve(data["yaw"], context + " yaw");
        return RootMotion::Curves(std::move(x), std::move(y), std::move(z), std::move(yaw));
    }
    // Also reached when neither form is given: an empty object yields constant motion with zero
    // velocities.
    glm::vec3 velocity(0.0f), angular(0.0f);
    if (data.contains("velocity")) velocity = Json::Vector3(data["velocity"], context + " velocity");
    if (data.contains("angularVelocity"))
        angular = Json::Vector3(data["angularVelocity"], context + " angularVelocity");
    return RootMotion::Constant(velocity, angular);
}

// Keys [time, x, y, z] in strictly increasing time within the clip.
std::vector<std::pair<float, glm::vec3>> ReadBoneKeys(const nlohmann::json& value, float length,
                                                     const std::string& context) {
    // An empty list is refused; a bone without rotation or position keys leaves that field out
    // instead.
    if (!value.is_array() || value.empty())
        throw AnimationDataError(context + ": expected keys [[time, x, y, z], ...]");
    std::vector<std::pair<float, glm::vec3>> keys;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& key = value[i];
        std::string at = context + " key " + std::to_string(i);
        if (!key.is_array() || key.size() != 4) throw AnimationDataError(at + ": expected [time, x, y, z]");
        float numbers[4];
        for (int n = 0; n < 4; ++n) {
            if (!key[n].is_number()) throw AnimationDataError(at + ": expected [time, x, y, z] of numbers");
            numbers[n] = Json::Float(key[n], at);
        }
        if (numbers[0] < 0.0f || numbers[0] > length) throw AnimationDataError(at + ": the time lies outside the clip");
        // Equal times are refused as well as falling ones; the first key has no predecessor to
        // compare with.
        if (!keys.empty() && numbers[0] <= keys.back().first) throw AnimationDataError(at + ": key times must increase");
        keys.emplace_back(numbers[0], glm::vec3(numbers[1], numbers[2], numbers[3]));
    }
    return keys;
}

BoneCurve ReadBoneCurve(HumanBodyBones bone, const nlohmann::json& data, float length, const std::string& context) {
    Json::CheckKeys(data, {"rotation", "position"}, context);
    std::vector<BoneCurve::RotationKey> rotation;
    std::vector<BoneCurve::PositionKey> position;
    // Mathf::Euler converts each key's three angles during loading, so the curve stores rotations.
    // Position keys are kept as read.
    if (data.contains("rotation"))
        for (const auto& [time, degrees] : ReadBoneKeys(data["rotation"], length, context + " rotation"))
            rotation.push_back({time, Mathf::Euler(degrees)});
    if (data.contains("position"))
        for (const auto& [time, offset] : ReadBoneKeys(data["position"], length, context + " position"))
            position.push_back({time, offset});
    return BoneCurve(bone, std::move(rotation), std::move(position));
}

// Bad bone data costs the bone (or, for a malformed table, every bone) its motion, not the whole asset: a
// typo in one limb must not leave the character without a controller.
void ReadBoneCurves(AnimationClip& clip, const nlohmann::json& table, const std::string& context,
                    const std::string& source) {
    auto report = [&](const std::string& what) {
        Debug::LogError("{0}{1}; left in its bind pose", source.empty() ? "" : source + ": ", what);
    };
    // Returning instead of throwing lets FromJson still deliver the clip with its events, root
    // motion and parameter curves.
    if (!table.is_object()) {
        report(context + " bones: expected an object of bones");
        return;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        std::string ctx = context + " bone '" + it.key() + "'";
        auto bone = HumanBodyBoneFromName(it.key());
        if (!bone) {
            report(ctx + ": not a humanoid bone");
            continue;
        }
        // The curve is built completely before SetBoneCurve runs, so a faulty bone adds nothing
        // half-read. Exceptions other than AnimationDataError are not absorbed here and end the
        // whole load.
        try {
            clip.SetBoneCurve(ReadBoneCurve(*bone, it.value(), clip.Length(), ctx));
        } catch (const AnimationDataError& e) {
            report(e.what());
        }
    }
}

}  // namespace

AnimationClip AnimationClip::FromJson(const nlohmann::json& data, const std::string& name, const std::string& source) {
    std::string context = "clip '" + name + "'";
    // Besides catching misspelt keys, this establishes that data is an object before the lookups
    // below.
    Json::CheckKeys(data, {"length", "loop", "events", "rootMotion", "curves", "bones"}, context);
    AnimationClip clip(name, Json::Number(data, "length", context), Json::BoolOr(data, "loop", false, context));
    if (data.contains("events")) {
        if (!data["events"].is_array()) throw AnimationDataError(context + ": 'events' must be a list");
        // The asset may list events in any order, since AddEvent sorts them in and checks them
        // against the length set above.
        for (const auto& e : data["events"]) clip.AddEvent(ReadEvent(e, context + " event"));
    }
    if (data.contains("rootMotion")) clip.SetRootMotion(ReadRootMotion(data["rootMotion"], context + " rootMotion"));
    if (data.contains("curves")) {
        const auto& curves = Json::RequireObject(data["curves"], context + " curves");
        for (auto it = curves.begin(); it != curves.end(); ++it)
            clip.AddParameterCurve(it.key(), Json::Curve(it.value(), context + " curve '" + it.key() + "'"));
    }
    if (data.contains("bones")) ReadBoneCurves(clip, data["bones"], context, source);
    return clip;
}

}  // namespace Engine
