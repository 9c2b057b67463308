/*
 * Turns a controller's JSON into an AnimatorController and throws AnimationDataError at the first
 * thing it cannot accept. Parse reads parameters, then clips, then layers, because states, blend
 * trees and conditions look names up in the tables filled before them. Within a layer, ReadMachine
 * gathers the states of all nested machines and queues their transition lists; only then does
 * Resolve turn target names into state indexes. Context strings grow on the way down so that an
 * error names its place. The tables are not cleared and the parameters are moved out at the end,
 * so one parser serves one Parse.
 */
#include "platform/animation/ControllerParser.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationDataError.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/BlendTree.h"

namespace Engine {

namespace Json = AnimationJson;

namespace {

// Being noreturn lets functions end in a call to it without a return value, and lets Tree leave
// treeType unset on the branch that fails.
[[noreturn]] void Fail(const std::string& context, const std::string& what) {
    throw AnimationDataError(context + ": " + what);
}

// A missing key yields a static empty array rather than a temporary, because ReadMachine keeps the
// address of the result until the whole layer has been read. A result that was found points into
// the given object and lives only as long as that does.
const nlohmann::json& List(const nlohmann::json& object, const char* key, const std::string& context) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(context, std::string("'") + key + "' must be a list");
    return *it;
}

TransitionInterruptionSource Interruption(const std::string& text, const std::string& context) {
    if (text == "none") return TransitionInterruptionSource::None;
    if (text == "source") return TransitionInterruptionSource::Source;
    if (text == "destination") return TransitionInterruptionSource::Destination;
    if (text == "sourceThenDestination") return TransitionInterruptionSource::SourceThenDestination;
    if (text == "destinationThenSource") return TransitionInterruptionSource::DestinationThenSource;
    Fail(context, "unknown interruption '" + text + "'");
}

}  // namespace

ControllerParser::ControllerParser(std::string controllerName)
    : name(std::move(controllerName)), context("controller '" + name + "'") {}

std::shared_ptr<AnimatorController> ControllerParser::Parse(const nlohmann::json& data) {
    Json::CheckKeys(data, {"parameters", "clips", "layers"}, context);
    // Parameters come first: their indexes and types are needed by the speed, mirror, blend tree
    // and condition checks further down.
    ReadParameters(List(data, "parameters", context));
    if (data.contains("clips")) ReadClips(data["clips"]);
    std::vector<AnimatorLayerDefinition> layers;
    for (const auto& layerData : List(data, "layers", context)) {
        AnimatorLayerDefinition layer;
        layer.name = Json::String(Json::RequireObject(layerData, context + " layer"), "name", context + " layer");
        std::string layerContext = context + " layer '" + layer.name + "'";
        std::vector<PendingTransitions> pending;
        // The pending entries point into the JSON document, which the caller keeps alive
        // throughout Parse. The depth of 0 marks the layer itself as the root machine.
        ReadMachine(layerData, layer.name, layer, pending, 0);
        layer.defaultWeight = Json::NumberOr(layerData, "weight", 1.0f, layerContext);
        std::string blending = Json::StringOr(layerData, "blending", "override", layerContext);
        if (blending == "additive")
            layer.blending = AnimatorLayerBlending::Additive;
        else if (blending != "override")
            Fail(layerContext, "blending must be 'override' or 'additive'");
        layer.ikPass = Json::BoolOr(layerData, "ikPass", false, layerContext);
        if (layer.states.empty()) Fail(layerContext, "a layer needs at least one state");
        // This has to wait for ReadMachine, which records the default under the layer's name and
        // adds the states. The default may name a nested machine, in which case Resolve follows
        // that machine's own default down to a state.
        layer.defaultState = Resolve(layer, layer.name, machineDefaults.at(layer.name), layerContext);
        // States are all known now, so transitions can name any of them.
        for (const auto& p : pending) {
            // A negative state index marks the any-state list, which belongs to the layer; other
            // entries give the position of their source state in layer.states.
            auto& target = p.state < 0 ? layer.anyStateTransitions : layer.states[p.state].transitions;
            for (const auto& t : *p.list) target.push_back(ReadTransition(t, layer, p.machinePath, p.context));
        }
        layers.push_back(std::move(layer));
    }
    // The stored indexes stay valid because the move keeps the order of the parameters.
    return std::make_shared<AnimatorController>(name, std::move(parameters), std::move(layers));
}

void ControllerParser::ReadParameters(const nlohmann::json& list) {
    for (const auto& data : list) {
        std::string ctx = context + " parameter";
        Json::CheckKeys(data, {"name", "type", "default"}, ctx);
        AnimatorParameter p;
        p.name = Json::String(data, "name", ctx);
        ctx = context + " parameter '" + p.name + "'";
        std::string type = Json::String(data, "type", ctx);
        if (type == "float") {
            p.type = AnimatorParameterType::Float;
            p.defaultFloat = Json::NumberOr(data, "default", 0.0f, ctx);
        } else if (type == "int") {
            p.type = AnimatorParameterType::Int;
            if (data.contains("default")) p.defaultInt = Json::Integer(data["default"], ctx + " default");
        } else if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
            p.defaultBool = Json::BoolOr(data, "default", false, ctx);
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
            if (data.contains("default")) Fail(ctx, "a trigger has no default");
        } else {
            Fail(ctx, "type must be float, int, bool or trigger");
        }
        // The index is taken before the push, so it equals the position that the parameter is
        // about to get: the third one declared gets 2. A failed insertion means that the name is
        // already in the map.
        if (!parameterIndex.emplace(p.name, static_cast<int>(parameters.size())).second)
            Fail(ctx, "declared twice");
        parameters.push_back(std::move(p));
    }
}

void ControllerParser::ReadClips(const nlohmann::json& table) {
    Json::RequireObject(table, context + " clips");
    for (auto it = table.begin(); it != table.end(); ++it) {
        try {
            clips.emplace(it.key(),
                          std::make_shared<const AnimationClip>(AnimationClip::FromJson(it.value(), it.key(), context)));
        } catch (const AnimationDataError& e) {
            // A clip of the table knows only its own name; the controller's asset is what needs fixing.
            Fail(context, e.what());
        }
    }
}

// Reads one machine and then its children, depth first. The path doubles as the key of the
// machine's default and as the prefix of its states: a layer "Base" with a machine "Air" and a
// state "Jump" records defaults for "Base" and "Base.Air" and a state "Base.Air.Jump". A machine's
// own states are added before those of its children.
void ControllerParser::ReadMachine(const nlohmann::json& data, const std::string& path, AnimatorLayerDefinition& layer,
                                   std::vector<PendingTransitions>& pending, int depth) {
    std::string ctx = context + " machine '" + path + "'";
    if (depth > MaxNesting) Fail(ctx, "machines nest deeper than " + std::to_string(MaxNesting) + " levels");
    const bool isLayerRoot = depth == 0;
    if (isLayerRoot)
        Json::CheckKeys(data, {"name", "weight", "blending", "ikPass", "defaultState", "states", "machines", "anyState"},
                        ctx);
    else
        Json::CheckKeys(data, {"name", "defaultState", "states", "machines"}, ctx);
    // The map spans all layers, so this also rejects two layers with the same name, and with it
    // ambiguous keys in Resolve.
    if (machineDefaults.count(path)) Fail(ctx, "declared twice");
    machineDefaults[path] = Json::String(data, "defaultState", ctx);
    if (!isLayerRoot) layer.machines.push_back(path);
    for (const auto& stateData : List(data, "states", ctx)) {
        AnimatorStateDefinition state = ReadState(stateData, path, ctx);
        const nlohmann::json& transitions = List(stateData, "transitions", ctx + " state '" + state.name + "'");
        // The state is remembered by index, not by pointer, since layer.states may reallocate
        // while it grows. The index is its size before the push below. The transitions themselves
        // cannot be read yet, as they may name states that come later.
        pending.push_back({static_cast<int>(layer.states.size()), path, &transitions,
                           context + " state '" + state.fullPath + "'"});
        layer.states.push_back(std::move(state));
    }
    for (const auto& child : List(data, "machines", ctx)) {
        std::string childName = Json::String(Json::RequireObject(child, ctx + " machine"), "name", ctx + " machine");
        ReadMachine(child, path + "." + childName, layer, pending, depth + 1);
    }
    // The any-state list is read for the root only, and its targets are looked up starting from
    // the layer's own path.
    if (isLayerRoot) pending.push_back({-1, path, &List(data, "anyState", ctx), ctx + " any state"});
}

AnimatorStateDefinition ControllerParser::ReadState(const nlohmann::json& data, const std::string& machinePath,
                                                    const std::string& machineContext) {
    std::string ctx = machineContext + " state";
    Json::CheckKeys(data, {"name", "tag", "motion", "blendTree", "speed", "speedParameter", "mirror",
                           "mirrorParameter", "transitions", "behaviours"},
                    ctx);
    AnimatorStateDefinition state;
    state.name = Json::String(data, "name", ctx);
    // The dot separates the parts of a path. A state called "Air.Jump" directly in a layer would
    // get the same full path as a state "Jump" in its machine "Air".
    if (state.name.empty() || state.name.find('.') != std::string::npos)
        Fail(ctx, "state names must be non-empty and without '.'");
    state.fullPath = machinePath + "." + state.name;
    ctx = context + " state '" + state.fullPath + "'";
    state.tag = Json::StringOr(data, "tag", "", ctx);
    // Having neither is accepted and leaves both clip and tree null.
    if (data.contains("motion") && data.contains("blendTree")) Fail(ctx, "a state plays a motion or a blend tree, not both");
    if (data.contains("motion")) state.clip = Clip(Json::String(data, "motion", ctx), ctx);
    if (data.contains("blendTree")) state.tree = Tree(data["blendTree"], ctx + " blend tree", 0);
    state.speed = Json::NumberOr(data, "speed", 1.0f, ctx);
    if (data.contains("speedParameter")) {
        state.speedParameter = Parameter(Json::String(data, "speedParameter", ctx), ctx);
        // The index from Parameter is valid here because an unknown name has already thrown.
        if (parameters[state.speedParameter].type != AnimatorParameterType::Float)
            Fail(ctx, "the speed parameter must be a float");
    }
    state.mirror = Json::BoolOr(data, "mirror", false, ctx);
    if (data.contains("mirrorParameter")) {
        state.mirrorParameter = Parameter(Json::String(data, "mirrorParameter", ctx), ctx);
        if (parameters[state.mirrorParameter].type != AnimatorParameterType::Bool)
            Fail(ctx, "the mirror parameter must be a bool");
    }
    for (const auto& b : List(data, "behaviours", ctx)) {
        // A bare string is short for an object with only a type: "Footsteps" gives the same entry
        // as {"type": "Footsteps"}, with an empty object for its fields.
        if (b.is_string()) {
            state.behaviours.push_back({b.get<std::string>(), std::make_shared<const nlohmann::json>(nlohmann::json::object())});
            continue;
        }
        Json::CheckKeys(b, {"type", "fields"}, ctx + " behaviour");
        // The fields are copied out of the document, so the state definition does not depend on
        // the JSON once parsing is done.
        nlohmann::json fields = b.contains("fields") ? b["fields"] : nlohmann::json::object();
        Json::RequireObject(fields, ctx + " behaviour fields");
        state.behaviours.push_back(
            {Json::String(b, "type", ctx + " behaviour"), std::make_shared<const nlohmann::json>(std::move(fields))});
    }
    return state;
}

std::shared_ptr<const AnimationClip> ControllerParser::Clip(const std::string& reference, const std::string& ctx) {
    // The controller's own table is searched first, so a table key that contains a slash takes
    // precedence over an asset of the same path.
    if (auto it = clips.find(reference); it != clips.end()) return it->second;
    // A reference with a folder is a clip asset of its own; a bare name must be in the controller's table.
    if (reference.find('/') != std::string::npos) {
        // Load reports failure with null, which becomes an error here so that no state or blend
        // tree is left silently without its clip.
        if (auto clip = AnimationClip::Load(reference)) return clip;
        Fail(ctx, "clip asset '" + reference + "' could not be loaded");
    }
    Fail(ctx, "unknown clip '" + reference + "'");
}

// Builds a tree from the bottom up: nested trees are finished by recursion before the parent is
// constructed, so a BlendTree is complete once it exists. The depth counts blend tree levels only,
// starting at 0 for the tree of a state.
std::shared_ptr<const BlendTree> ControllerParser::Tree(const nlohmann::json& data, const std::string& ctx, int depth) {
    if (depth > MaxNesting) Fail(ctx, "blend trees nest deeper than " + std::to_string(MaxNesting) + " levels");
    Json::CheckKeys(data, {"type", "parameter", "parameters", "children"}, ctx);
    std::string type = Json::String(data, "type", ctx);
    BlendTree::Type treeType;
    // The value -1 means that no parameter is used. In a 1D tree y keeps it, and the type check
    // below skips negative indexes.
    int x = -1, y = -1;
    if (type == "1D") {
        treeType = BlendTree::Type::Simple1D;
        x = Parameter(Json::String(data, "parameter", ctx), ctx);
    } else if (type == "2D") {
        treeType = BlendTree::Type::Freeform2D;
        // A missing key becomes a null value, which the array test below rejects with the same
        // message as a malformed one. The reference keeps the temporary alive.
        const auto& names = data.contains("parameters") ? data["parameters"] : nlohmann::json();
        if (!names.is_array() || names.size() != 2 || !names[0].is_string() || !names[1].is_string())
            Fail(ctx, "a 2D tree needs \"parameters\": [x, y]");
        x = Parameter(names[0].get<std::string>(), ctx);
        y = Parameter(names[1].get<std::string>(), ctx);
    } else {
        Fail(ctx, "type must be '1D' or '2D'");
    }
    for (int p : {x, y})
        if (p >= 0 && parameters[p].type != AnimatorParameterType::Float)
            Fail(ctx, "blend parameter '" + parameters[p].name + "' must be a float");
    std::vector<BlendTree::Child> children;
    for (const auto& c : List(data, "children", ctx)) {
        // The number is the child's position counted from 0, since children holds those accepted
        // so far.
        std::string cctx = ctx + " child " + std::to_string(children.size());
        Json::CheckKeys(c, {"motion", "blendTree", "threshold", "position"}, cctx);
        BlendTree::Child child;
        // The two flags are equal when both keys are present and also when neither is, so one
        // comparison rejects both mistakes.
        if (c.contains("motion") == c.contains("blendTree")) Fail(cctx, "give exactly one of motion and blendTree");
        if (c.contains("motion")) child.clip = Clip(Json::String(c, "motion", cctx), cctx);
        if (c.contains("blendTree")) child.tree = Tree(c["blendTree"], cctx, depth + 1);
        if (treeType == BlendTree::Type::Simple1D) {
            child.threshold = Json::Number(c, "threshold", cctx);
            // BlendTree searches neighbouring thresholds in order and divides by their difference,
            // so they must strictly rise: 0, 0.5, 0.5 fails at child 2.
            if (!children.empty() && child.threshold <= children.back().threshold)
                Fail(cctx, "thresholds must increase");
        } else {
            const auto& p = c.contains("position") ? c["position"] : nlohmann::json();
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                Fail(cctx, "position must be [x, y]");
            child.position = {Json::Float(p[0], cctx + " position"), Json::Float(p[1], cctx + " position")};
        }
        children.push_back(std::move(child));
    }
    // A tree without children would add no clips at all, leaving its state without a pose.
    if (children.empty()) Fail(ctx, "a blend tree needs children");
    return std::make_shared<const BlendTree>(treeType, x, y, std::move(children));
}

// Runs once the layer's states are all known. machinePath is the machine of the source state, or
// the layer for any-state transitions, and decides where the search for the destination begins.
AnimatorTransition ControllerParser::ReadTransition(const nlohmann::json& data, const AnimatorLayerDefinition& layer,
                                                    const std::string& machinePath, const std::string& ctx0) {
    std::string ctx = ctx0 + " transition";
    Json::CheckKeys(data, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "interruption",
                           "canTransitionToSelf"},
                    ctx);
    AnimatorTransition t;
    std::string to = Json::String(data, "to", ctx);
    ctx += " to '" + to + "'";
    t.destination = Resolve(layer, machinePath, to, ctx);
    for (const auto& c : List(data, "conditions", ctx)) t.conditions.push_back(ReadCondition(c, ctx));
    // Presence of the key sets the flag, not its value, so an exit time of 0 still counts as one.
    if (auto exit = Json::OptionalNumber(data, "exitTime", ctx)) {
        t.hasExitTime = true;
        t.exitTime = *exit;
    }
    if (!t.hasExitTime && t.conditions.empty())
        Fail(ctx, "a transition needs conditions or an exit time (it would fire on every update)");
    t.duration = Json::NumberOr(data, "duration", 0.0f, ctx);
    if (t.duration < 0.0f) Fail(ctx, "duration may not be negative");
    t.fixedDuration = Json::BoolOr(data, "fixedDuration", false, ctx);
    t.offset = Json::NumberOr(data, "offset", 0.0f, ctx);
    t.interruption = Interruption(Json::StringOr(data, "interruption", "none", ctx), ctx);
    t.canTransitionToSelf = Json::BoolOr(data, "canTransitionToSelf", true, ctx);
    return t;
}

// Accepts two forms and ties each to the parameter types it suits. "!Grounded" becomes IfNot on
// the bool Grounded, while ["Speed", ">", 0.5] becomes Greater with a threshold of 0.5. Numbers
// cannot be tested by name, nor bools and triggers by comparison.
AnimatorCondition ControllerParser::ReadCondition(const nlohmann::json& data, const std::string& ctx) const {
    AnimatorCondition c;
    if (data.is_string()) {
        // "Name" holds while a bool or trigger is set, "!Name" while a bool is clear.
        std::string text = data.get<std::string>();
        bool negated = !text.empty() && text[0] == '!';
        c.parameter = Parameter(negated ? text.substr(1) : text, ctx);
        c.mode = negated ? AnimatorConditionMode::IfNot : AnimatorConditionMode::If;
        auto type = parameters[c.parameter].type;
        if (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int)
            Fail(ctx, "'" + text + "' is a number: compare it with [name, op, value]");
        if (negated && type == AnimatorParameterType::Trigger) Fail(ctx, "a trigger cannot be tested for being clear");
        return c;
    }
    if (!data.is_array() || data.size() != 3 || !data[0].is_string() || !data[1].is_string() || !data[2].is_number())
        Fail(ctx, "a condition is \"Name\", \"!Name\" or [name, op, value]");
    c.parameter = Parameter(data[0].get<std::string>(), ctx);
    std::string op = data[1].get<std::string>();
    // The threshold is kept as a float for int parameters as well.
    c.threshold = Json::Float(data[2], ctx);
    if (op == ">")
        c.mode = AnimatorConditionMode::Greater;
    else if (op == "<")
        c.mode = AnimatorConditionMode::Less;
    else if (op == "==")
        c.mode = AnimatorConditionMode::Equals;
    else if (op == "!=")
        c.mode = AnimatorConditionMode::NotEqual;
    else
        Fail(ctx, "unknown comparison '" + op + "' (use >, <, == or !=)");
    auto type = parameters[c.parameter].type;
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
        Fail(ctx, "'" + parameters[c.parameter].name + "' is a " +
                      (type == AnimatorParameterType::Bool ? "bool" : "trigger") + ": test it by name");
    return c;
}

// Finds the state index that a name stands for. From machine "Base.Air" in layer "Base", the
// target "Jump" is tried as "Base.Air.Jump", "Base.Jump" and then "Jump". For each candidate a
// state wins over a machine of the same path. A machine stands for its default, which is resolved
// again with that machine as the starting point.
int ControllerParser::Resolve(const AnimatorLayerDefinition& layer, const std::string& machinePath,
                              const std::string& target, const std::string& ctx, int depth) const {
    // Defaults can refer to each other: if machine A defaults to its sibling B and B to A, the
    // recursion would never end without this limit.
    if (depth > 32) Fail(ctx, "machine defaults form a loop");
    // Nearest first: a sibling in the same machine, then a path from the layer, then a full path.
    for (const std::string& candidate : {machinePath + "." + target, layer.name + "." + target, target}) {
        for (int i = 0; i < static_cast<int>(layer.states.size()); ++i)
            if (layer.states[i].fullPath == candidate) return i;
        // The layer's own name is not accepted as a machine target.
        if (auto m = machineDefaults.find(candidate); m != machineDefaults.end() && candidate != layer.name)
            return Resolve(layer, candidate, m->second, ctx, depth + 1);
    }
    Fail(ctx, "no state or machine '" + target + "' in layer '" + layer.name + "'");
}

// The result is a position in the parameter list. AnimatorParameters keeps its values in the order
// of the definitions it is given, so the same index serves at run time.
int ControllerParser::Parameter(const std::string& parameterName, const std::string& ctx) const {
    auto it = parameterIndex.find(parameterName);
    if (it == parameterIndex.end()) Fail(ctx, "unknown parameter '" + parameterName + "'");
    return it->second;
}

}  // namespace Engine
