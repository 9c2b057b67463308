#include "game/GameContent.h"

#include <glm/glm.hpp>

#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/HitResolver.h"
#include "foundation/Tags.h"
#include "foundation/WhoIsInitializer.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "game/templates/AnimationSimulatorRig.h"
#include "game/templates/CameraRig.h"
#include "game/templates/Graybox.h"
#include "game/templates/OnScreenControls.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "foundation/interaction/InteractiveObject.h"
#include "game/templates/PlayerTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"

namespace App {

namespace {
void BuildLoadingScene(Engine::Scene&) { Engine::GameObject::Create("LoadingScreen"); }

void BuildMenuScene(Engine::Scene&) { Engine::GameObject::Create("Menu"); }

// A static box standing on the ground (or, for the ground itself, with its top at height 0).
void MakeBlock(const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    auto* block = Engine::GameObject::Create(name);
    block->Transform().SetPosition(centre);
    block->AddComponent<Engine::BoxCollider>()->SetSize(size);
    Content::AddGrayboxVisual(*block, Engine::PrimitiveMeshes::Box(), size, glm::vec3(0.0f), colour);
}

constexpr glm::vec4 GroundColour{0.32f, 0.42f, 0.28f, 1.0f};
constexpr glm::vec4 BuildingColour{0.62f, 0.6f, 0.56f, 1.0f};

void MakeSun() {
    auto* sun = Engine::GameObject::Create("Sun");
    sun->Transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetType(Engine::LightType::Directional);
    light->SetIntensity(1.0f);
}

Engine::GameObject* MakeMarker(std::string_view tag, glm::vec3 at) {
    auto* marker = Engine::GameObject::Create(std::string(tag));
    marker->SetTag(tag);
    marker->Transform().SetPosition(at);
    return marker;
}

struct Building {
    const char* name;
    glm::vec3 footprintCentre;
    glm::vec3 size;
};

// A few blocks around the start, leaving the street north of the player free for a first run.
constexpr Building buildings[] = {
    {"Hospital", {-30.0f, 0.0f, 20.0f}, {16.0f, 12.0f, 12.0f}},
    {"PoliceStation", {30.0f, 0.0f, 20.0f}, {14.0f, 9.0f, 12.0f}},
    {"Offices", {-25.0f, 0.0f, -25.0f}, {12.0f, 30.0f, 12.0f}},
    {"Shop", {20.0f, 0.0f, -20.0f}, {10.0f, 5.0f, 8.0f}},
};

// Places the player can use with the Interact button; their kinds come with the city's features.
constexpr glm::vec3 interactionPoints[] = {{4.0f, 0.0f, 10.0f}, {-6.0f, 0.0f, 30.0f}};

void BuildGameScene(Engine::Scene&) {
    MakeBlock("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, GroundColour);
    for (const Building& b : buildings)
        MakeBlock(b.name, b.footprintCentre + glm::vec3(0.0f, b.size.y / 2.0f, 0.0f), b.size, BuildingColour);
    MakeSun();
    auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    navigation.SetNavMesh(
        Engine::NavMeshBuilder::BuildFromScene(Engine::World::Current(), Engine::NavMeshBuildSettings::Humanoid()));

    MakeMarker(Tags::HospitalSpawnPosition, {-30.0f, 0.0f, 12.0f});
    MakeMarker(Tags::PoliceSpawnPosition, {30.0f, 0.0f, 12.0f});
    for (const glm::vec3& at : interactionPoints)
        MakeMarker(Tags::Interaction, at)->AddComponent<Interaction::InteractiveObject>()->Initialize();

    // Classification, the configuration and the save tree come first: the player and every service below
    // read them when they are made.
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    Content::BuildAnimationSimulator();

    // The hit reactions of every humanoid are resolved by this one service.
    auto* resolver = Engine::GameObject::Create("HitResolver");
    resolver->SetActive(false);
    resolver->AddComponent<Combat::HitResolver>()->definitions = Combat::FightMovementDefinitions::Load();
    resolver->SetActive(true);

    // The camera comes before the player: the controller takes the main camera when it is created.
    auto* camera = MakeMarker(Tags::MainCamera, {0.0f, 3.0f, -6.0f});
    camera->AddComponent<Engine::Camera>();
    const Engine::GameObject* start = MakeMarker(Tags::PlayerInitPosition, {0.0f, 0.0f, 0.0f});
    Engine::Instantiate(Content::PlayerTemplate(), start->Transform().Position(), start->Transform().Rotation());
    Content::BuildCameraRig();
    Content::BuildOnScreenControls();
}
}  // namespace

void SetUpGame(Engine::SceneManager& scenes) {
    Tags::DeclareAll();
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("Menu", BuildMenuScene);
    scenes.Register("RuvorIzaz (Simple)", BuildGameScene);
}

}  // namespace App
