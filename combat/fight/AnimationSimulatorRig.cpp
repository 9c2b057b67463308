/*
 * Assembles the simulator object with its two animated bodies and its anchor, and activates it as
 * the last step.
 */
#include "combat/fight/AnimationSimulatorRig.h"

#include "combat/fight/AnimationSimulator.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"

namespace App::Combat {

Engine::GameObject* BuildAnimationSimulator() {
    auto* simulatorObject = Engine::GameObject::Create("AnimationSimulator");
    // Kept inactive until both animators and the anchor are assigned: AnimationSimulator::OnCreate
    // passes over a body whose animator is null, so that body would not get the resting pose or an
    // armed counter.
    simulatorObject->SetActive(false);
    auto* simulator = simulatorObject->AddComponent<AnimationSimulator>();
    auto controller = Engine::AnimatorController::Load("Animation/Humanoid");
    for (auto* body : {&simulator->animator, &simulator->victimAnimator}) {
        auto* bodyObject = Engine::GameObject::Create("SimulatedBody", &simulatorObject->Transform());
        bodyObject->AddComponent<SimulatedCharacter>();
        auto* animator = bodyObject->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        *body = animator;
    }
    simulator->cameraAnchor = &Engine::GameObject::Create("CameraAnchor", &simulatorObject->Transform())->Transform();
    simulatorObject->SetActive(true);
    return simulatorObject;
}

}  // namespace App::Combat
