#pragma once

#include "combat/fight/AnimationSimulatorRig.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/HitResolver.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "player/GlideController.h"
#include "player/camera/CameraRig.h"
#include "player/tests/fixtures/PlayerSurroundings.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Testing {

// What a scene with humanoids needs around them: the game's tags, classification, the player (AI humans look
// it up; it stands out of the way) with what it needs around it, the hit resolver and simulator services and a flat ground at height 0.
inline Engine::BoxCollider& BuildHumanoidTestScene() {
    Tags::DeclareAll();
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    auto* resolverObject = Engine::GameObject::Create("HitResolver");
    resolverObject->SetActive(false);
    resolverObject->AddComponent<Combat::HitResolver>()->definitions = Combat::FightMovementDefinitions::Load();
    resolverObject->SetActive(true);
    Combat::BuildAnimationSimulator();
    BuildPlayerSurroundings();
    // After the services: lookups that miss are remembered for the scene.
    Engine::Instantiate(TestPlayer(), {50.0f, 0.0f, 50.0f});
    Camera::BuildCameraRig();
    auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
    ground->SetSize({200.0f, 1.0f, 200.0f});
    ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
    return *ground;
}

}  // namespace App::Testing
