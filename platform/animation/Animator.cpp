/*
 * Drives one animated object: Evaluate steps the state machine layers, writes curve-driven
 * parameters, fires clip events, produces root motion and finally poses the bones and runs IK. The
 * controller supplies states and parameters, and the avatar supplies bone paths; either can be
 * absent, and the stages that need it are skipped. Public calls go through shared checks that
 * report a bad request and turn it into a harmless default. State behaviours run while the layers
 * are stepping, so a controller change or rebind they ask for is parked in the step guard and
 * applied afterwards. Event handlers run later and may change the controller directly, so the
 * update checks after them whether it can go on.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/IRootMotionHandler.h"
#include "platform/animation/LimbIK.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Engine {

namespace {

// Used in messages only. An id given by text prints as 'Run' in quotes; one given as a number has
// no text and prints as, say, "with hash 42".
std::string Describe(const AnimatorId& id) {
    return id.name.empty() ? "with hash " + std::to_string(id.hash) : "'" + std::string(id.name) + "'";
}

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// Uses the same function as AnimatorId's text constructors, so a hash stored in advance and the
// name itself find the same parameter or state.
int Animator::StringToHash(std::string_view text) { return AnimatorStringToHash(text); }

// ---- set-up ----------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    // The stepping flag is set by Evaluate around the layer steps and by Rebind around the state
    // exits.
    if (step.stepping) {
        // A state behaviour asked for it: the layers and behaviours it would replace are in use.
        step.deferred = StepGuard::Deferred::Controller;
        // Only the last controller asked for is kept, and it also replaces a pending rebind.
        step.controller = std::move(value);
        return;
    }
    controller = std::move(value);
    // Arms the missing-controller error again, so that setting a null controller is reported once
    // more on its next use.
    reportedMissingController = false;
    BuildLayers();
    behaviours.Build(controller);
}

// Rebuilds the per-layer state from the controller. Index l means the same layer in layers,
// layerWeights and controller->Layers(), and the rest of the class relies on that.
void Animator::BuildLayers() {
    layers.clear();
    layerWeights.clear();
    if (!controller) {
        // With no controller there are no layers either, so LayerCount() is 0 and old parameter
        // values are dropped.
        parameters = AnimatorParameters();
        return;
    }
    parameters.ResetToDefaults(controller->Parameters());
    for (int l = 0; l < static_cast<int>(controller->Layers().size()); ++l) {
        layers.emplace_back(*controller, l);
        layerWeights.push_back(controller->Layers()[l].defaultWeight);
    }
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> value) {
    avatar = std::move(value);
    BindBones();
}

void Animator::BindBones() {
    // Back to the bind pose first: the pose of the last update must not become the next bind pose.
    for (auto& b : bones) {
        if (auto* t = b.transform.Get()) t->SetLocalPositionAndRotation(b.restPosition, b.restRotation);
        // Clears the entry so that a bone the new avatar lacks, or whose path is not found, ends
        // up unbound rather than keeping its old transform.
        b = BoneBinding{};
    }
    // A null avatar therefore still puts the old bones back to rest and releases them.
    if (!avatar) return;
    for (int i = 0; i < HumanBodyBoneCount; ++i) {
        const auto& bone = avatar->GetBone(static_cast<HumanBodyBones>(i));
        if (!bone) continue;
        Engine::Transform* t = Transform().Find(bone->path);
        if (!t) {
            Debug::LogError("Animator on '{0}': bone {1} not found at '{2}'", GameObject().Name(),
                            HumanBodyBoneName(static_cast<HumanBodyBones>(i)), bone->path);
            // The bone stays unbound and the others still bind; posing and IK check for a null
            // transform.
            continue;
        }
        // The rest values are whatever the transform holds now. For a bone that was already bound
        // that is the rest pose restored above, so repeated binding does not drift.
        bones[i] = {Ref<Engine::Transform>(t), t->LocalPosition(), t->LocalRotation()};
    }
}

void Animator::Rebind() {
    if (step.stepping) {
        // A pending controller change is not replaced by a rebind, since it rebuilds the layers
        // and parameters anyway.
        if (step.deferred == StepGuard::Deferred::None) step.deferred = StepGuard::Deferred::Rebind;
        return;
    }
    {
        // The behaviours stay, so they hear that their states end; what they ask for meanwhile waits.
        StepGuard::Scope leaving(step);
        // Must come before BuildLayers: the exit callbacks need the old layers and parameter
        // values, which are thrown away there.
        for (auto& layer : layers) layer.LeaveAll(*this, parameters);
    }
    BuildLayers();
    BindBones();
    // Carries out what the behaviours asked for during their exits. The guard has ended by now, so
    // the calls are no longer parked.
    ApplyDeferred();
}

// Evaluate uses the result to end its update, because the played spans refer to layers that have
// just been rebuilt.
bool Animator::ApplyDeferred() {
    auto what = step.deferred;
    // Cleared before acting: Rebind calls this method again at its end and would otherwise find
    // the same request without end.
    step.deferred = StepGuard::Deferred::None;
    // Moving the pointer out leaves step.controller empty, so the guard does not keep the
    // controller alive.
    if (what == StepGuard::Deferred::Controller) SetController(std::move(step.controller));
    if (what == StepGuard::Deferred::Rebind) Rebind();
    return what != StepGuard::Deferred::None;
}

void Animator::OnEnable() { World::Current().Module<AnimationSystem>().Register(*this); }

void Animator::OnDisable() {
    // Looks the system up without requiring it, so disabling does nothing when the world has none.
    if (auto* system = World::Current().FindModule<AnimationSystem>()) system->Unregister(*this);
}

// ---- parameters ------------------------------------------------------------------------------------

int Animator::Parameter(const AnimatorId& id, AnimatorParameterType type, const char* operation) const {
    if (!HasController(operation)) return -1;
    int index = controller->ParameterIndex(id.hash);
    if (index < 0) {
        Debug::LogError("Animator on '{0}': parameter {1} does not exist", GameObject().Name(), Describe(id));
        return -1;
    }
    AnimatorParameterType actual = parameters.Type(index);
    // Triggers are stored as bools, and GetBool may read them. The test compares the operation
    // text, so the string passed by GetBool is part of the logic and not just wording for the
    // message. SetBool on a trigger is still refused.
    bool boolRead = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger &&
                    std::string_view(operation) == "GetBool";
    if (actual != type && !boolRead) {
        Debug::LogError("Animator on '{0}': {1} on parameter {2} of type {3}", GameObject().Name(), operation,
                        Describe(id), ParameterTypeName(actual));
        return -1;
    }
    return index;
}

float Animator::GetFloat(AnimatorId id) const {
    int i = Parameter(id, AnimatorParameterType::Float, "GetFloat");
    return i < 0 ? 0.0f : parameters.Float(i);
}

void Animator::SetFloat(AnimatorId id, float value) {
    if (int i = Parameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0) parameters.SetFloat(i, value);
}

void Animator::SetFloat(AnimatorId id, float value, float dampTime, float deltaTime) {
    if (int i = Parameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        parameters.DampFloat(i, value, dampTime, deltaTime);
}

int Animator::GetInteger(AnimatorId id) const {
    int i = Parameter(id, AnimatorParameterType::Int, "GetInteger");
    return i < 0 ? 0 : parameters.Int(i);
}

void Animator::SetInteger(AnimatorId id, int value) {
    if (int i = Parameter(id, AnimatorParameterType::Int, "SetInteger"); i >= 0) parameters.SetInt(i, value);
}

bool Animator::GetBool(AnimatorId id) const {
    int i = Parameter(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && parameters.Bool(i);
}

void Animator::SetBool(AnimatorId id, bool value) {
    if (int i = Parameter(id, AnimatorParameterType::Bool, "SetBool"); i >= 0) parameters.SetBool(i, value);
}

void Animator::SetTrigger(AnimatorId id) {
    // A trigger is a bool slot set to true; the type check above keeps it apart from ordinary
    // bools.
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) parameters.SetBool(i, true);
}

void Animator::ResetTrigger(AnimatorId id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) parameters.SetBool(i, false);
}

// Quiet query that ignores the type: true for a bool parameter too, although GetFloat on it would
// report an error.
bool Animator::HasParameter(AnimatorId id) const { return controller && controller->ParameterIndex(id.hash) >= 0; }

// ---- states ----------------------------------------------------------------------------------------

bool Animator::HasController(const char* operation) const {
    if (controller) return true;
    // Game code keeps asking every frame; once is enough, and keeps the load error before it in sight.
    if (!reportedMissingController) {
        reportedMissingController = true;
        Debug::LogError("Animator on '{0}': {1} without a controller", GameObject().Name(), operation);
    }
    return false;
}

bool Animator::ValidLayer(int layer, const char* operation) const {
    // Comes first so that a missing controller is reported as such, and once, instead of as a bad
    // layer on every call.
    if (!HasController(operation)) return false;
    if (layer >= 0 && layer < LayerCount()) return true;
    Debug::LogError("Animator on '{0}': {1} on layer {2}, which does not exist", GameObject().Name(), operation, layer);
    return false;
}

// The layer is both input and output: -1 is replaced by the layer found for the state, and callers
// then use it to index layers.
bool Animator::ResolveState(const AnimatorId& id, int& layer, int& state, const char* operation) const {
    if (!HasController(operation)) return false;
    if (layer == -1)
        layer = controller->FindLayerOfState(id.hash);
    else if (!ValidLayer(layer, operation))
        return false;
    state = controller->FindState(layer, id.hash);
    if (state < 0) {
        Debug::LogWarning("Animator on '{0}': {1}: state {2} could not be found", GameObject().Name(), operation,
                          Describe(id));
        return false;
    }
    return true;
}

bool Animator::HasState(int layer, AnimatorId id) const { return controller && controller->FindState(layer, id.hash) >= 0; }

void Animator::Play(AnimatorId id, int layer, double normalizedTime) {
    int state;
    if (ResolveState(id, layer, state, "Play")) layers[layer].Play(state, normalizedTime);
}

void Animator::CrossFade(AnimatorId id, float normalizedDuration, int layer, double normalizedOffset) {
    int state;
    if (!ResolveState(id, layer, state, "CrossFade")) return;
    auto& player = layers[layer];
    // The fraction is taken of the state being left, not the target: 0.25 while a 2 second state
    // plays gives a blend of 0.5 seconds. The offset stays normalized to the target state.
    double seconds = normalizedDuration * player.Length(player.CurrentState(), parameters);
    player.CrossFade(state, seconds, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(AnimatorId id, float seconds, int layer, float offsetSeconds) {
    int state;
    if (!ResolveState(id, layer, state, "CrossFadeInFixedTime")) return;
    auto& player = layers[layer];
    // Here the duration is already in seconds and only the offset is converted, by the target's
    // length: 0.5 seconds into a 2 second state becomes 0.25.
    player.CrossFade(state, seconds, offsetSeconds / player.Length(state, parameters));
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller ? controller->LayerIndex(layerName) : -1;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (!ValidLayer(layer, "GetLayerName")) return {};
    return controller->Layers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
    // The base layer's stored weight comes from the controller's default and is never used; read
    // weights through this method and not from layerWeights.
    return layer == 0 ? 1.0f : layerWeights[layer];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer, "SetLayerWeight")) return;
    if (layer == 0) {
        Debug::LogWarning("Animator on '{0}': the base layer always plays at full weight", GameObject().Name());
        return;
    }
    // Keeps weights between 0 and 1, which the blends in WriteCurves and Pose treat as a fraction:
    // 1.5 is stored as 1.
    layerWeights[layer] = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return layers[layer].CurrentInfo(parameters);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
    return layers[layer].NextInfo(parameters);
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer, "IsInTransition") && layers[layer].InTransition();
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!ValidLayer(layer, "GetAnimatorTransitionInfo")) return {};
    return layers[layer].TransitionInfo();
}

void Animator::StateEntered(int layer, int state, const AnimatorStateInfo& info) {
    // The layers get this object as their observer only in Step and LeaveAll, both inside the step
    // guard, so a behaviour may call SetController or Rebind from here without pulling the layers
    // away under the loop.
    behaviours.ForState(layer, state, [&](StateBehaviour& b) { b.OnStateEnter(*this, info, layer); });
}

void Animator::StateUpdated(int layer, int state, const AnimatorStateInfo& info) {
    behaviours.ForState(layer, state, [&](StateBehaviour& b) { b.OnStateUpdate(*this, info, layer); });
}

void Animator::StateExited(int layer, int state, const AnimatorStateInfo& info) {
    behaviours.ForState(layer, state, [&](StateBehaviour& b) { b.OnStateExit(*this, info, layer); });
}

// ---- the update ------------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    if (!controller) return;
    bool culled = !rendererVisible && cullingMode != AnimatorCullingMode::AlwaysAnimate;
    // CullCompletely freezes everything, time included. Another culling mode on an unseen object
    // still advances states, curves, events and root motion, and leaves out only the pose and IK
    // at the end.
    if (culled && cullingMode == AnimatorCullingMode::CullCompletely) return;
    float scaled = deltaTime * speed;
    // The inner vectors are cleared and not recreated, so their storage is reused from update to
    // update.
    played.resize(layers.size());
    {
        StepGuard::Scope stepping(step);
        for (std::size_t l = 0; l < layers.size(); ++l) {
            played[l].clear();
            layers[l].Step(scaled, parameters, *this, played[l]);
        }
    }
    // Has to wait for the guard's scope to close; while stepping is still set, the deferred call
    // would only be parked again.
    if (ApplyDeferred()) return;
    // After the step, so curves are read at the new times, and before the events, so handlers see
    // the new values. Transitions see them in the next update's step.
    WriteCurves();
    // Kept for comparison only; Unchanged never dereferences it.
    const AnimatorController* playing = controller.get();
    // Layers at zero weight advance but fire no events. The base layer always passes, as its
    // weight reads as 1.
    for (std::size_t l = 0; l < layers.size() && Unchanged(playing); ++l)
        if (GetLayerWeight(static_cast<int>(l)) > 0.0f) FireEvents(played[l], static_cast<int>(l));
    if (!Unchanged(playing)) return;
    // Only the base layer moves the object. It gets the unscaled time, because the spans already
    // contain the speed.
    ProduceRootMotion(played[0], deltaTime);
    if (!culled) PoseAndIK();
}

bool Animator::Unchanged(const AnimatorController* playing) const {
    // An event handler may destroy the animator or give it another controller; the rest of the update
    // then refers to states that are gone.
    return IsAlive() && controller.get() == playing;
}

// The parameter flips the state's own setting: mirror on with the parameter true gives an
// unmirrored state. An index below 0 means there is no such parameter.
bool Animator::Mirrored(int layer, int state) const {
    const auto& s = controller->Layers()[layer].states[state];
    return s.mirror != (s.mirrorParameter >= 0 && parameters.Bool(s.mirrorParameter));
}

// Recomputes each curve-driven parameter from zero across the layers. Values set by game code on
// these parameters are overwritten here, and one that no layer drives at the moment becomes 0.
void Animator::WriteCurves() {
    for (int index : controller->CurveDrivenParameters()) {
        const std::string& name = controller->Parameters()[index].name;
        float value = 0.0f;
        for (int l = 0; l < LayerCount(); ++l) {
            const auto& player = layers[l];
            float layerValue = 0.0f;
            bool drives = false;
            float w = player.BlendWeight();
            // Sums the curve over the state's clips. Normalized time is multiplied by each clip's
            // own length, so clips of different lengths in one blend stay in phase: 0.5 is 1
            // second in a 2 second clip and 1.5 seconds in a 3 second one.
            auto add = [&](int state, double time, float share) {
                for (const auto& c : player.Clips(state, parameters))
                    for (const auto& curve : c.clip->ParameterCurves())
                        if (curve.parameter == name) {
                            drives = true;
                            layerValue += share * c.weight * curve.curve.Evaluate(c.clip->LocalTime(time * c.clip->Length()));
                        }
            };
            add(player.CurrentState(), player.CurrentTime(), 1.0f - w);
            if (player.InTransition()) add(player.NextState(), player.NextTime(), w);
            // A layer without this curve must leave the value alone; otherwise an override layer
            // would pull it toward 0.
            if (!drives) continue;
            float weight = GetLayerWeight(l);
            // With 2 from the layers below, a layer value of 6 and weight 0.25, an additive layer
            // gives 2 + 1.5 = 3.5 and an overriding one 2 + 4 * 0.25 = 3.
            if (l > 0 && controller->Layers()[l].blending == AnimatorLayerBlending::Additive)
                value += layerValue * weight;
            else
                value += (layerValue - value) * weight;
        }
        parameters.SetFloat(index, value);
    }
}

// Sends the events crossed in each span to the object's components by method name, and stops as
// soon as a handler has destroyed the animator or changed its controller.
void Animator::FireEvents(const std::vector<PlayedSpan>& spans, int layer) {
    std::vector<const AnimationEvent*> crossed;
    for (const auto& span : spans) {
        // A blend tree's events come from its dominant clip only, so that footsteps do not double up.
        const AnimationClip* clip = layers[layer].DominantClip(span.state, parameters);
        if (!clip) continue;
        crossed.clear();
        double L = clip->Length();
        // Spans are in normalized time and events in seconds: a span from 0.25 to 0.5 of a 2
        // second clip covers 0.5 to 1 second. includeFrom tells whether an event exactly at the
        // start counts.
        clip->CollectEvents(span.from * L, span.to * L, span.includeFrom, crossed);
        for (const AnimationEvent* e : crossed) {
            MessageArg argument;
            // The event's argument holds one alternative at a time, so at most one of these four
            // tests succeeds; if none does, the message argument keeps its default.
            if (auto f = std::get_if<float>(&e->argument)) argument = *f;
            if (auto i = std::get_if<int>(&e->argument)) argument = *i;
            if (auto s = std::get_if<std::string>(&e->argument)) argument = *s;
            if (auto o = std::get_if<EventObjectPath>(&e->argument)) {
                // An empty path means the animator's own object; other paths are looked up from
                // its transform.
                Engine::Transform* target = o->path.empty() ? &Transform() : Transform().Find(o->path);
                if (!target) {
                    Debug::LogError("AnimationEvent '{0}' of clip '{1}': no object '{2}' under '{3}'", e->functionName,
                                    clip->Name(), o->path, GameObject().Name());
                    continue;
                }
                argument = static_cast<Object*>(&target->GameObject());
            }
            const AnimatorController* playing = controller.get();
            if (!GameObject().SendMessage(e->functionName, argument))
                Debug::LogError("AnimationEvent '{0}' of clip '{1}' has no receiver on '{2}'", e->functionName,
                                clip->Name(), GameObject().Name());
            // The spans, the clip and the collected event pointers belong to the controller that
            // was playing, so none of them may be touched after a change.
            if (!Unchanged(playing)) return;
        }
    }
}

// Adds up the clips' movement over the spans, weighted by span and clip, in the object's own
// space. The results are stored before any component is told, so OnAnimatorMove can read them.
void Animator::ProduceRootMotion(const std::vector<PlayedSpan>& spans, float deltaTime) {
    glm::vec3 localMove(0.0f), localTurn(0.0f);
    for (const auto& span : spans) {
        if (span.weight <= 0.0f) continue;
        bool mirrored = Mirrored(0, span.state);
        for (const auto& c : layers[0].Clips(span.state, parameters)) {
            double L = c.clip->Length();
            glm::vec3 move = c.clip->Motion().Displacement(span.from * L, span.to * L, c.clip->Length(), c.clip->Loop());
            glm::vec3 turn = c.clip->Motion().Rotation(span.from * L, span.to * L, c.clip->Length(), c.clip->Loop());
            // Mirroring reflects left and right: sideways movement changes sign and so do turns
            // about the y and z axes, while a turn about x stays as it is.
            if (mirrored) {
                move.x = -move.x;
                turn.y = -turn.y;
                turn.z = -turn.z;
            }
            localMove += span.weight * c.weight * move;
            localTurn += span.weight * c.weight * turn;
        }
    }
    Engine::Transform& t = Transform();
    // Read before the transform is changed; both the world-space step and the new rotation start
    // from the old orientation.
    glm::quat rotation = t.Rotation();
    deltaPosition = rotation * localMove;
    // The summed turn is in degrees. It is multiplied onto the right of the rotation below, so it
    // turns about the object's own axes.
    deltaRotation = glm::quat(glm::radians(localTurn));
    // Divides by the unscaled time, so a playback speed of 2 shows up as twice the velocity. A
    // zero or negative time step gives zero velocity.
    velocity = deltaTime > 0.0f ? deltaPosition / deltaTime : glm::vec3(0.0f);
    angularVelocity = deltaTime > 0.0f ? rotation * glm::radians(localTurn) / deltaTime : glm::vec3(0.0f);

    if (applyRootMotion && !HasRootMotionHandler())
        t.SetPositionAndRotation(t.Position() + deltaPosition, rotation * deltaRotation);
    // Enabled components are told even when the animator has moved the object itself or
    // applyRootMotion is off.
    GameObject().VisitComponents([](Component& c) {
        if (c.IsEnabled()) c.OnAnimatorMove();
        return true;
    });
}

namespace {

// Whether a component handles root motion depends on its type alone. The cross-cast that tells is dear next to
// the rest of an update, and every animator asks it of every component each frame: it is made once per type.
bool HandlesRootMotion(Component& c) {
    static std::unordered_map<const std::type_info*, bool> byType;
    // try_emplace leaves a known entry untouched, so the false is only a placeholder that a new
    // type replaces on the next line.
    auto [known, added] = byType.try_emplace(&typeid(c), false);
    if (added) known->second = dynamic_cast<IRootMotionHandler*>(&c) != nullptr;
    return known->second;
}

}  // namespace

bool Animator::HasRootMotionHandler() const {
    bool found = false;
    GameObject().VisitComponents([&found](Component& c) {
        // Returning false ends the visit at the first handler, so a later component cannot
        // overwrite found.
        found = c.IsEnabled() && HandlesRootMotion(c);
        return !found;
    });
    return found;
}

// ---- pose and IK -----------------------------------------------------------------------------------

Engine::Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    int i = static_cast<int>(bone);
    // Rejects values outside the bone table. A valid bone that is not bound also gives null, so
    // callers have to check.
    if (i < 0 || i >= HumanBodyBoneCount) return nullptr;
    return bones[i].transform.Get();
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    lookAt.weight = std::clamp(weight, 0.0f, 1.0f);
    lookAt.body = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAt.head = std::clamp(headWeight, 0.0f, 1.0f);
    lookAt.eyes = std::clamp(eyesWeight, 0.0f, 1.0f);
    lookAt.clamp = std::clamp(clampWeight, 0.0f, 1.0f);
}

void Animator::PoseAndIK() {
    if (!avatar) return;
    // Comes before the goals are set up, because they start from the bone positions this pose
    // produces.
    Pose();
    bool anyIKPass = false;
    for (const auto& layer : controller->Layers()) anyIKPass = anyIKPass || layer.ikPass;
    if (!anyIKPass) return;

    static constexpr HumanBodyBones goalBones[4] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot,
                                                    HumanBodyBones::LeftHand, HumanBodyBones::RightHand};
    for (int g = 0; g < 4; ++g) {
        Engine::Transform* end = GetBoneTransform(goalBones[g]);
        // Each goal starts with zero weights at its posed bone, so a component that raises a
        // weight without setting a target keeps the limb where the animation put it.
        ikGoals[g] = IKGoalState{};
        if (end) {
            ikGoals[g].position = end->Position();
            ikGoals[g].rotation = end->Rotation();
        }
    }
    // Only the weight is reset; the look position and the body, head, eyes and clamp shares keep
    // their last values. Looking therefore has to be asked for in each pass.
    lookAt.weight = 0.0f;
    for (int l = 0; l < LayerCount(); ++l) {
        if (!controller->Layers()[l].ikPass) continue;
        GameObject().VisitComponents([l](Component& c) {
            if (c.IsEnabled()) c.OnAnimatorIK(l);
            return true;
        });
    }
    // Runs once after all layers' callbacks. They share one set of goals, so a later layer's
    // settings replace those of an earlier one.
    ApplyIK();
}

// Builds each layer's pose in layerPose and applies it to pose in layer order, then writes the
// result to the bones as offsets from their rest values.
void Animator::Pose() {
    pose.Clear();
    for (int l = 0; l < LayerCount(); ++l) {
        float weight = GetLayerWeight(l);
        if (weight <= 0.0f) continue;
        const auto& player = layers[l];
        float next = player.BlendWeight();
        layerPose.Clear();
        // The current and next states share the layer's weight: with a blend of 0.25 they count
        // 0.75 and 0.25.
        AddStatePose(l, player.CurrentState(), player.CurrentTime(), 1.0f - next);
        if (player.InTransition()) AddStatePose(l, player.NextState(), player.NextTime(), next);
        // The base layer has nothing beneath it to add to, so it counts as Override whatever its
        // controller setting says.
        const auto blending = l > 0 ? controller->Layers()[l].blending : AnimatorLayerBlending::Override;
        pose.Apply(layerPose, weight, blending);
    }
    // Every bone is written, animated or not: that also undoes last update's IK.
    for (int i = 0; i < HumanBodyBoneCount; ++i) {
        const BoneBinding& b = bones[i];
        auto* t = b.transform.Get();
        if (!t) continue;
        auto bone = static_cast<HumanBodyBones>(i);
        // A rest height of 1.0 and a pose offset of 0.05 give 1.05. Working from the stored rest
        // values, not the current ones, keeps offsets from piling up.
        t->SetLocalPositionAndRotation(b.restPosition + pose.Position(bone), b.restRotation * pose.Rotation(bone));
    }
}

void Animator::AddStatePose(int layer, int state, double normalizedTime, float weight) {
    if (weight <= 0.0f) return;
    bool mirrored = Mirrored(layer, state);
    for (const auto& c : layers[layer].Clips(state, parameters)) {
        // Clips without bone curves, such as ones that carry only events or parameter curves, have
        // nothing to add to the pose.
        if (c.clip->BoneCurves().empty()) continue;
        float time = c.clip->LocalTime(normalizedTime * c.clip->Length());
        // The weights multiply: a state at 0.75 with a clip at 0.5 in its blend contributes 0.375.
        layerPose.AddClip(*c.clip, time, weight * c.weight, mirrored);
    }
}

void Animator::ApplyIK() {
    struct Limb {
        AvatarIKGoal goal;
        HumanBodyBones upper, middle, end;
        float hintSign;  // knees bend forward, elbows back
    };
    static constexpr Limb limbs[4] = {
        {AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot, 1.0f},
        {AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
         1.0f},
        {AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand, -1.0f},
        {AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
         -1.0f},
    };
    glm::vec3 forward = Transform().Forward();
    for (const Limb& limb : limbs) {
        const IKGoalState& goal = Goal(limb.goal);
        Engine::Transform* upper = GetBoneTransform(limb.upper);
        Engine::Transform* middle = GetBoneTransform(limb.middle);
        Engine::Transform* end = GetBoneTransform(limb.end);
        if (!end) continue;
        // Reaching needs all three joints, while the rotation goal below needs only the end bone.
        if (upper && middle && goal.positionWeight > 0.0f)
            LimbIK::Reach(*upper, *middle, *end, goal.position, goal.positionWeight, forward * limb.hintSign);
        // After the reach, since turning the upper joints carries the end bone along and would
        // undo a rotation set earlier.
        if (goal.rotationWeight > 0.0f)
            end->SetRotation(glm::slerp(end->Rotation(), goal.rotation, std::clamp(goal.rotationWeight, 0.0f, 1.0f)));
    }
    if (lookAt.weight <= 0.0f) return;
    // The clamp becomes the largest allowed angle: 0 gives 180 degrees, 0.5 gives 90 and 1 gives
    // 0.
    float maxDegrees = 180.0f * (1.0f - lookAt.clamp);
    auto turn = [&](HumanBodyBones bone, float share) {
        if (auto* t = GetBoneTransform(bone)) LimbIK::LookAt(*t, lookAt.position, lookAt.weight * share, maxDegrees);
    };
    // Goes from the trunk outward: turning the chest carries the bones beneath it, so head and
    // eyes are aimed from where they end up. Unbound bones are passed over.
    turn(HumanBodyBones::Chest, lookAt.body);
    turn(HumanBodyBones::Head, lookAt.head);
    turn(HumanBodyBones::LeftEye, lookAt.eyes);
    turn(HumanBodyBones::RightEye, lookAt.eyes);
}

}  // namespace Engine
