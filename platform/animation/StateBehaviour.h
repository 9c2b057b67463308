#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorTypes.h"

namespace Engine {

class Animator;

// Code attached to a state of a controller. Each animator gets its own instances (made from the
// controller's data through StateBehaviourRegistry); game code finds them with Animator::GetBehaviour<T>()
// and binds them. Callbacks run during the animator's update: enter when the state starts playing (as the
// current state or as the target of a transition), update on each later update while it plays, exit when
// it stops.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    // Values given to this behaviour by the controller data ("fields"), before any callback.
    virtual void Configure(const nlohmann::json& fields) {}

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

}  // namespace Engine
