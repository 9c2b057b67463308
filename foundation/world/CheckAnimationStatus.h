#pragma once

#include "platform/animation/StateBehaviour.h"

namespace App {

// On the animation states that play a one-off action: "PlayingAnim" is true while one of them plays, so
// that code can wait for the action to end.
class CheckAnimationStatus : public Engine::StateBehaviour {
public:
    // The name controller data gives this behaviour.
    static constexpr const char* TypeName = "CheckAnimationStatus";
    static void Register();

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace App
