#pragma once

#include <string_view>

#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace App {

// Handle on one state of one animator layer, by the hash of the state's full path
// ("Base Layer.CarMachine.GetInCar"): asks whether it runs and starts it.
class AnimatorState {
public:
    AnimatorState() = default;
    AnimatorState(std::string_view fullPathName, Engine::Animator* animator, int layerIndex);

    int Hash() const { return hash; }
    int LayerIndex() const { return layerIndex; }

    // The layer's current state is this one.
    bool Running() const;
    // The target of the layer's transition in progress is this one; false when no transition runs.
    bool RunningNext() const;
    bool RunningNowOrNext() const { return Running() || RunningNext(); }

    void RunPrompt() const;
    // Cross-fade over a share of the state's length.
    void RunCross(float transitionDuration) const;
    // Cross-fade over seconds.
    void RunCrossFixed(float transitionDuration) const;

private:
    int hash = 0;
    Engine::Ref<Engine::Animator> animator;
    int layerIndex = 0;
};

}  // namespace App
