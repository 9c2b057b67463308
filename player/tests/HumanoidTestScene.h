#pragma once

#include "combat/fight/AnimationSimulator.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "combat/fight/HitResolver.h"
#include "foundation/Tags.h"
#include "foundation/WhoIsInitializer.h"
#include "game/templates/HumanoidTemplate.h"
#include "game/templates/PlayerTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "player/GlideController.h"

namespace App::Testing {

// The paired-move simulator with its two hidden humanoid bodies and camera anchor.
inline void AddAnimationSimulator() {
    auto* simulatorObject = Engine::GameObject::Create("AnimationSimulator");
    simulatorObject->SetActive(false);
    auto* simulator = simulatorObject->AddComponent<Combat::AnimationSimulator>();
    auto controller = Engine::AnimatorController::Load("Animation/Humanoid");
    for (auto* body : {&simulator->animator, &simulator->victimAnimator}) {
        auto* bodyObject = Engine::GameObject::Create("SimulatedBody", &simulatorObject->Transform());
        bodyObject->AddComponent<Combat::SimulatedCharacter>();
        auto* animator = bodyObject->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        *body = animator;
    }
    simulator->cameraAnchor = &Engine::GameObject::Create("CameraAnchor", &simulatorObject->Transform())->Transform();
    simulatorObject->SetActive(true);
}

// What a scene with humanoids needs around them: the game's tags, classification, the player (AI humans look
// it up; it stands out of the way), the hit resolver and simulator services and a flat ground at height 0.
inline Engine::BoxCollider& BuildHumanoidTestScene() {
    Tags::DeclareAll();
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    auto* resolverObject = Engine::GameObject::Create("HitResolver");
    resolverObject->SetActive(false);
    resolverObject->AddComponent<Combat::HitResolver>()->definitions = Combat::FightMovementDefinitions::Load();
    resolverObject->SetActive(true);
    AddAnimationSimulator();
    // After the services: lookups that miss are remembered for the scene.
    Engine::Instantiate(Content::PlayerTemplate(), {50.0f, 0.0f, 50.0f});
    auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
    ground->SetSize({200.0f, 1.0f, 200.0f});
    ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
    return *ground;
}

}  // namespace App::Testing
