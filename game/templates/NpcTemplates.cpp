#include "game/templates/NpcTemplates.h"

#include <memory>

#include <glm/glm.hpp>

#include "ai/AITransitions.h"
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
#include "ai/modules/StreetVehicleAIModule.h"
#include "ai/modules/TaxiStopperAIModule.h"
#include "combat/shooting/CollectableGunLoadFactory.h"
#include "foundation/classification/GunType.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "game/templates/EmergencyTemplates.h"
#include "game/templates/HumanoidTemplate.h"
#include "game/templates/NpcSenses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "foundation/settings/AudioClipsScriptableObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/HumanoidAssembly.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::Content {

namespace {

// Within this of its destination an NPC counts as arrived: the walker ends a walk there.
constexpr float NpcStoppingDistance = 0.5f;

// Body colours of the city's civilians, apart from the player's.
constexpr glm::vec4 BodyColours[] = {
    {0.25f, 0.45f, 0.8f, 1.0f},
    {0.3f, 0.65f, 0.35f, 1.0f},
    {0.75f, 0.7f, 0.25f, 1.0f},
    {0.55f, 0.35f, 0.65f, 1.0f},
};
constexpr glm::vec4 PoliceUniform{0.1f, 0.14f, 0.35f, 1.0f};
constexpr glm::vec4 ParamedicUniform{0.92f, 0.92f, 0.9f, 1.0f};

// The pools hold what the busiest city needs at once. At the highest graphics level the traffic keeps about 18
// AI cars (any of them may have a civilian at the wheel) and the pedestrian spawner will keep 15 people on the
// streets (about one in six an officer); police cars and ambulances are a few of the traffic. A traffic roll
// or a pedestrian placing that finds its pool empty waits for the next one, so the pools need not cover every
// unlucky run of rolls.
constexpr int PooledCivilians = 36;
constexpr int PooledPoliceOfficers = 8;
constexpr int PooledParamedics = 6;

std::vector<std::shared_ptr<Engine::AudioClip>> Screams() {
    return {Engine::AudioClip::Load("Audio/Scream1"), Engine::AudioClip::Load("Audio/Scream2")};
}

// People yell under a fire truck's water as they scream when they flee.
std::shared_ptr<AudioClipsScriptableObject> YellClips() {
    static const auto yells = [] {
        auto clips = std::make_shared<AudioClipsScriptableObject>();
        clips->clips = Screams();
        return clips;
    }();
    return yells;
}

// A civilian's temperament is drawn anew whenever the pool hands him out; an officer is always a policeman,
// and a paramedic, unarmed, keeps out of fights.
void BuildNpc(Engine::GameObject& root, const glm::vec4& colour, const std::vector<GunType>& guns,
              AI::FightAILevel fightLevel, AI::AITemperament temperament, bool civil) {
    BuildHumanoid(root, colour);
    root.SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(root, Layers::Enemy);
    root.AddComponent<Engine::NavMeshAgent>()->SetStoppingDistance(NpcStoppingDistance);
    root.AddComponent<Vehicles::DestroyGameObject>()->human = true;
    Engine::GameObject& ai = AddNpcAI(root);
    AddNpcSenses(root, ai, guns, fightLevel);
    // Last: the brain decides after the modules have moved, on what they did this frame.
    auto* brain = ai.AddComponent<AI::AITransitions>();
    brain->temperament = temperament;
    brain->civil = civil;
    brain->yellClips = YellClips();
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
    AddSwitchedOff<AI::FleeAIModule>(*ai).clip = Screams();
    AddSwitchedOff<AI::BurningAIModule>(*ai);
    AddSwitchedOff<AI::TaxiStopperAIModule>(*ai);
    AddSwitchedOff<AI::StreetVehicleAIModule>(*ai);
    return *ai;
}

const std::vector<const Engine::Template*>& PedestrianTemplates() {
    static const std::vector<std::unique_ptr<Engine::Template>> owned = [] {
        std::vector<std::unique_ptr<Engine::Template>> made;
        // Civilians walk the streets unarmed.
        for (const glm::vec4& colour : BodyColours)
            made.push_back(std::make_unique<Engine::Template>("Pedestrian", [colour](Engine::GameObject& root) {
                BuildNpc(root, colour, {}, AI::FightAILevel::Lame, AI::AITemperament::Brave, true);
            }));
        return made;
    }();
    static const std::vector<const Engine::Template*> templates = [] {
        std::vector<const Engine::Template*> pointers;
        for (const auto& made : owned) pointers.push_back(made.get());
        return pointers;
    }();
    return templates;
}

const Engine::Template& PoliceOfficerTemplate() {
    static const Engine::Template officer("PoliceOfficer", [](Engine::GameObject& root) {
        BuildNpc(root, PoliceUniform, {GunType::Pistol}, AI::FightAILevel::Gangster, AI::AITemperament::Policeman,
                 false);
        AddPoliceDuty(root);
    });
    return officer;
}

const Engine::Template& ParamedicTemplate() {
    static const Engine::Template paramedic("Paramedic", [](Engine::GameObject& root) {
        BuildNpc(root, ParamedicUniform, {}, AI::FightAILevel::Lame, AI::AITemperament::Fearful, false);
        AddParamedicDuty(root);
    });
    return paramedic;
}

AI::HumanPooler& BuildHumanPool(const char* name, Engine::Transform& parent,
                                const std::vector<const Engine::Template*>& templates, int count) {
    // Made active, a human would be created before the pool hides it: its body and agent in the world at the
    // origin, where the player starts, and its creation steps drawing from the seeded random generator, which
    // shifts whatever the scene draws after them (which car parks at which spot). Made under an inactive pool, it
    // is first created when a caller takes it out: the pool, activated, hides its humans before they are.
    Engine::GameObject* pool = Engine::GameObject::Create(name, &parent);
    pool->SetActive(false);
    for (int i = 0; i < count; ++i)
        Engine::Instantiate(*templates[static_cast<std::size_t>(i) % templates.size()], glm::vec3(0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &pool->Transform());
    auto* pooler = pool->AddComponent<AI::HumanPooler>();
    pool->SetActive(true);
    return *pooler;
}

void BuildPedestrians() {
    // The spawner before the finder, which takes it when it is made.
    Engine::GameObject::Create("HumanSpawner")->AddComponent<AI::HumanSpawner>();
    Engine::GameObject::Create("RandomPositionFinder")->AddComponent<AI::RandomPositionFinder>();
    // The ammunition an armed NPC leaves when he dies.
    Engine::GameObject::Create("GunLoadFactory")->AddComponent<Combat::CollectableGunLoadFactory>();

    Engine::GameObject* humans = Engine::GameObject::Create("Humans");
    auto* pools = humans->AddComponent<AI::EnemyPooler>();
    Engine::Transform& parent = humans->Transform();
    pools->SetCivilPooler(&BuildHumanPool("Civilians", parent, PedestrianTemplates(), PooledCivilians));
    pools->SetPolicePooler(&BuildHumanPool("PoliceOfficers", parent, {&PoliceOfficerTemplate()}, PooledPoliceOfficers));
    pools->SetRescuerPooler(&BuildHumanPool("Paramedics", parent, {&ParamedicTemplate()}, PooledParamedics));
}

}  // namespace App::Content
