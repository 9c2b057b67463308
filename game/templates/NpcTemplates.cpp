#include "game/templates/NpcTemplates.h"

#include <memory>

#include <glm/glm.hpp>

#include "ai/BlockRotationManager.h"
#include "ai/EnemyPooler.h"
#include "ai/HumanPooler.h"
#include "ai/HumanSpawner.h"
#include "ai/NavmeshWalker.h"
#include "ai/RandomPositionFinder.h"
#include "ai/Resetor.h"
#include "ai/modules/BurningAIModule.h"
#include "ai/modules/FleeAIModule.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "game/templates/HumanoidTemplate.h"
#include "game/templates/NpcSenses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/HumanoidAssembly.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::Content {

namespace {

// Within this of its destination an NPC counts as arrived: the walker ends a walk there.
constexpr float NpcStoppingDistance = 0.5f;

// Body colours of the city's people, apart from the player's.
constexpr glm::vec4 BodyColours[] = {
    {0.25f, 0.45f, 0.8f, 1.0f},
    {0.3f, 0.65f, 0.35f, 1.0f},
    {0.75f, 0.7f, 0.25f, 1.0f},
    {0.55f, 0.35f, 0.65f, 1.0f},
};

// The civil pool's size, until the pedestrian spawner sizes it by the graphics quality.
constexpr int PooledPedestrians = 8;

void BuildPedestrian(Engine::GameObject& root, const glm::vec4& colour) {
    BuildHumanoid(root, colour);
    root.SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(root, Layers::Enemy);
    root.AddComponent<Engine::NavMeshAgent>()->SetStoppingDistance(NpcStoppingDistance);
    root.AddComponent<Vehicles::DestroyGameObject>()->human = true;
    // Civilians walk the streets unarmed.
    AddNpcSenses(root, AddNpcAI(root), {}, AI::FightAILevel::Lame);
}

template <class Module>
Module& AddSwitchedOff(Engine::GameObject& ai) {
    auto* module = ai.AddComponent<Module>();
    module->SetEnabled(false);
    return *module;
}

}  // namespace

Engine::GameObject& AddNpcAI(Engine::GameObject& root) {
    Engine::GameObject* ai = Engine::GameObject::Create("AI", &root.Transform());
    // The walker first: in every frame it moves before the modules decide on their next command.
    ai->AddComponent<AI::NavmeshWalker>();
    ai->AddComponent<AI::BlockRotationManager>();
    ai->AddComponent<Engine::AudioSource>();
    AddSwitchedOff<AI::FreeWalkAIModule>(*ai);
    AddSwitchedOff<AI::FleeAIModule>(*ai).clip = {Engine::AudioClip::Load("Audio/Scream1"),
                                                  Engine::AudioClip::Load("Audio/Scream2")};
    AddSwitchedOff<AI::BurningAIModule>(*ai);
    return *ai;
}

const std::vector<const Engine::Template*>& PedestrianTemplates() {
    static const std::vector<std::unique_ptr<Engine::Template>> owned = [] {
        std::vector<std::unique_ptr<Engine::Template>> made;
        for (const glm::vec4& colour : BodyColours)
            made.push_back(std::make_unique<Engine::Template>(
                "Pedestrian", [colour](Engine::GameObject& root) { BuildPedestrian(root, colour); }));
        return made;
    }();
    static const std::vector<const Engine::Template*> templates = [] {
        std::vector<const Engine::Template*> pointers;
        for (const auto& made : owned) pointers.push_back(made.get());
        return pointers;
    }();
    return templates;
}

void BuildPedestrians() {
    // The spawner before the finder, which takes it when it is made.
    Engine::GameObject::Create("HumanSpawner")->AddComponent<AI::HumanSpawner>();
    Engine::GameObject::Create("RandomPositionFinder")->AddComponent<AI::RandomPositionFinder>();

    Engine::GameObject* civil = Engine::GameObject::Create("Pedestrians");
    const auto& templates = PedestrianTemplates();
    for (int i = 0; i < PooledPedestrians; ++i)
        Engine::Instantiate(*templates[i % templates.size()], glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            &civil->Transform());
    auto* pool = civil->AddComponent<AI::HumanPooler>();
    auto* pools = ServiceLocator::Get<AI::EnemyPooler>();
    if (!pools) return;
    pools->SetCivilPooler(pool);
}

}  // namespace App::Content
