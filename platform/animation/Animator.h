#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorLayerPlayer.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/AnimatorTypes.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/animation/HumanPose.h"
#include "platform/animation/StateBehaviourSet.h"
#include "platform/core/Component.h"

namespace Engine {

class AnimatorController;
class Avatar;
class Transform;

// A parameter or state named by its text or by its hash (Animator::StringToHash).
struct AnimatorId {
    AnimatorId(int hash) : hash(hash) {}
    AnimatorId(std::string_view name) : hash(AnimatorStringToHash(name)), name(name) {}
    AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    int hash;
    std::string_view name;  // empty when given as a hash
};

// Plays an AnimatorController on its object. The AnimationSystem module updates every enabled animator
// once per frame after Update (or in each physics step for the physics clock): time advances, transitions
// run, clip events call methods by name on the object's components, curves write float parameters, root
// motion is produced, and a humanoid's bones get their pose and IK. Parameter changes are read at that
// update, not when they are made. A disabled animator stands still and keeps its state.
class Animator final : public Behaviour, private LayerStateObserver {
public:
    static constexpr double KeepTime = std::numeric_limits<double>::quiet_NaN();

    Animator() = default;
    // A copy plays the same controller with the same values; its state behaviours are new instances.
    Animator(const Animator& other) = default;

    static int StringToHash(std::string_view text);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar; }
    bool IsHuman() const { return avatar != nullptr; }

    // Parameters, by name or by hash. A missing parameter or one of another type is reported as an error
    // and reads as zero.
    float GetFloat(AnimatorId parameter) const;
    void SetFloat(AnimatorId parameter, float value);
    // Damped toward the value: reaches it in about dampTime seconds over successive calls.
    void SetFloat(AnimatorId parameter, float value, float dampTime, float deltaTime);
    int GetInteger(AnimatorId parameter) const;
    void SetInteger(AnimatorId parameter, int value);
    // Also reads whether a trigger is set.
    bool GetBool(AnimatorId parameter) const;
    void SetBool(AnimatorId parameter, bool value);
    // A trigger stays set until a transition that tests it fires.
    void SetTrigger(AnimatorId parameter);
    void ResetTrigger(AnimatorId parameter);
    bool HasParameter(AnimatorId parameter) const;

    // Switches a layer to the state at once, without a blend (layer -1: the first layer that has it). The
    // time is normalized; KeepTime leaves a state that already plays where it is and starts another at 0.
    void Play(AnimatorId state, int layer = -1, double normalizedTime = KeepTime);
    // Blends into the state over a fraction of the current state's length.
    void CrossFade(AnimatorId state, float normalizedDuration, int layer = -1, double normalizedOffset = KeepTime);
    // Blends into the state over seconds; the offset is in seconds of the target state.
    void CrossFadeInFixedTime(AnimatorId state, float seconds, int layer = -1, float offsetSeconds = 0.0f);
    bool HasState(int layer, AnimatorId state) const;

    // Layers.
    int LayerCount() const { return static_cast<int>(layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    // The base layer always plays at full weight.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // All zero while the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    // Playback.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    AnimatorCullingMode CullingMode() const { return cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode = mode; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
    // Whether a renderer shows the object; set by the rendering side, read by the culling mode.
    bool RendererVisible() const { return rendererVisible; }
    void SetRendererVisible(bool visible) { rendererVisible = visible; }
    // Back to every layer's default state at time 0 with default parameters; the bones return to their bind
    // pose, are found again from the avatar, and their current local poses become the bind pose (new bones
    // bind as they are). Asked for by a state behaviour (as
    // is SetController), it takes effect when the layers have finished their step, ending that update.
    void Rebind();

    // Root motion of the last update, in world space.
    bool ApplyRootMotion() const { return applyRootMotion; }
    void SetApplyRootMotion(bool value) { applyRootMotion = value; }
    glm::vec3 DeltaPosition() const { return deltaPosition; }
    glm::quat DeltaRotation() const { return deltaRotation; }
    glm::vec3 Velocity() const { return velocity; }
    // Radians per second, world space.
    glm::vec3 AngularVelocity() const { return angularVelocity; }
    // An enabled component on the object implements IRootMotionHandler, so the animator leaves the moving
    // to it.
    bool HasRootMotionHandler() const;

    // Humanoid skeleton and IK. Goals are cleared (weight 0, at the bone) before each IK pass; components
    // set them in OnAnimatorIK and they are applied right after it. They stay readable until the next pass.
    Engine::Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    glm::quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetLookAtPosition(const glm::vec3& position) { lookAt.position = position; }
    // clampWeight 0 lets the head turn freely, 1 not at all.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    glm::vec3 LookAtPosition() const { return lookAt.position; }
    float LookAtWeight() const { return lookAt.weight; }

    // State behaviours of this animator, in the controller's state order.
    template <class T>
    T* GetBehaviour() const {
        return behaviours.Find<T>();
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        return behaviours.FindAll<T>();
    }

    // One update by the given time (the module calls it; tools may call it to evaluate by hand).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoalState {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct LookAtState {
        glm::vec3 position{0.0f};
        float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
    };
    struct BoneBinding {
        Ref<Engine::Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    IKGoalState& Goal(AvatarIKGoal goal) { return ikGoals[static_cast<int>(goal)]; }
    const IKGoalState& Goal(AvatarIKGoal goal) const { return ikGoals[static_cast<int>(goal)]; }

    void BuildLayers();
    void BindBones();
    // False, reported once until the next controller, when there is none.
    bool HasController(const char* operation) const;
    bool ValidLayer(int layer, const char* operation) const;
    // The parameter's index, or -1 after reporting why there is none.
    int Parameter(const AnimatorId& id, AnimatorParameterType type, const char* operation) const;
    // The layer and state index for a state request, or false after reporting why there is none.
    bool ResolveState(const AnimatorId& id, int& layer, int& state, const char* operation) const;
    void WriteCurves();
    void FireEvents(const std::vector<PlayedSpan>& spans, int layer);
    void ProduceRootMotion(const std::vector<PlayedSpan>& spans, float deltaTime);
    void PoseAndIK();
    // The clips' bone curves of every layer over the bind pose, written to the bones.
    void Pose();
    void AddStatePose(int layer, int state, double normalizedTime, float weight);
    void ApplyIK();
    bool Mirrored(int layer, int state) const;
    bool Unchanged(const AnimatorController* playing) const;
    // Applies a controller change or rebind asked for by a state behaviour during the layer step.
    bool ApplyDeferred();

    void StateEntered(int layer, int state, const AnimatorStateInfo& info) override;
    void StateUpdated(int layer, int state, const AnimatorStateInfo& info) override;
    void StateExited(int layer, int state, const AnimatorStateInfo& info) override;

    std::shared_ptr<const AnimatorController> controller;
    mutable bool reportedMissingController = false;
    std::shared_ptr<const Avatar> avatar;
    AnimatorParameters parameters;
    std::vector<AnimatorLayerPlayer> layers;
    std::vector<float> layerWeights;
    StateBehaviourSet behaviours;

    float speed = 1.0f;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool rendererVisible = true;
    bool applyRootMotion = true;

    glm::vec3 deltaPosition{0.0f};
    glm::quat deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    std::array<BoneBinding, HumanBodyBoneCount> bones;
    std::array<IKGoalState, 4> ikGoals;
    LookAtState lookAt;

    std::vector<std::vector<PlayedSpan>> played;  // per layer, reused between updates
    // What a state behaviour asked for while the layers were stepping. A copy (made by a behaviour that
    // instantiates its character) starts clean.
    struct StepGuard {
        enum class Deferred { None, Rebind, Controller };
        StepGuard() = default;
        StepGuard(const StepGuard&) {}
        StepGuard& operator=(const StepGuard&) = delete;
        // Marks the guarded stretch, also when a state behaviour throws out of it.
        struct Scope {
            explicit Scope(StepGuard& g) : guard(g) { guard.stepping = true; }
            ~Scope() { guard.stepping = false; }
            StepGuard& guard;
        };
        bool stepping = false;
        Deferred deferred = Deferred::None;
        std::shared_ptr<const AnimatorController> controller;
    };
    StepGuard step;
    HumanPose pose;                               // the pose written to the bones
    HumanPose layerPose;                          // one layer's share of it
};

}  // namespace Engine
