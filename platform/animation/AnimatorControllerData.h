#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AnimationClip;
class BlendTree;

// The plain records a controller is made of. Indexes refer to the controller's own lists: parameters to
// AnimatorController::Parameters(), states to the states of the same layer.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Which transitions may cut into a running transition: those of its source state, of its destination, or
// both in the given order. Any-state transitions count with the source.
enum class TransitionInterruptionSource { None, Source, Destination, SourceThenDestination, DestinationThenSource };

struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;      // normalized time of the source state
    float duration = 0.0f;      // seconds when fixedDuration, else a fraction of the source state's length
    bool fixedDuration = false;
    float offset = 0.0f;        // normalized start time in the destination
    TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
    bool canTransitionToSelf = true;  // any-state transitions only
};

// A state behaviour attached to a state by data: its registered type name and the values it is given.
struct StateBehaviourSpec {
    std::string type;
    std::shared_ptr<const nlohmann::json> fields;  // an object, never null
};

struct AnimatorStateDefinition {
    std::string name;      // short name
    std::string fullPath;  // "Base Layer.CarMachine.GetInCar"
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // at most one of clip and tree; neither is an empty state
    std::shared_ptr<const BlendTree> tree;
    float speed = 1.0f;
    int speedParameter = -1;   // a float that multiplies the speed, or -1
    bool mirror = false;
    int mirrorParameter = -1;  // a bool that mirrors the state, or -1
    std::vector<AnimatorTransition> transitions;
    std::vector<StateBehaviourSpec> behaviours;
};

enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorLayerDefinition {
    std::string name;
    float defaultWeight = 1.0f;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    bool ikPass = false;
    int defaultState = -1;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<std::string> machines;  // full paths of the sub-machines ("Base Layer.CarMachine")
};

}  // namespace Engine
