#include "game/GameContent.h"

#include <glm/glm.hpp>

#include "ai/SmartPooler.h"
#include "combat/fight/AnimationSimulatorRig.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/interaction/InteractiveObject.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "foundation/world/CheckAnimationStatus.h"
#include "game/templates/AirTrafficPlacement.h"
#include "game/templates/Catalogues.h"
#include "game/templates/CharacterServices.h"
#include "game/templates/City.h"
#include "game/templates/CityHelicopterCircuits.h"
#include "game/templates/CityPickups.h"
#include "game/templates/CityTank.h"
#include "game/templates/GameFlow.h"
#include "game/templates/Graybox.h"
#include "game/templates/GunTemplates.h"
#include "game/templates/LoadingScene.h"
#include "game/templates/MenuScene.h"
#include "game/templates/NpcTemplates.h"
#include "game/templates/OnScreenControls.h"
#include "game/templates/PlayerAim.h"
#include "game/templates/PlayerTemplate.h"
#include "game/templates/SceneLoading.h"
#include "game/templates/SceneServices.h"
#include "game/templates/ThrowableTemplates.h"
#include "game/templates/WantedLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerCreator.h"
#include "player/camera/CameraRig.h"

namespace App {

namespace {
void BuildLoadingScene(Engine::Scene&) { Content::BuildLoadingScreen(); }

void BuildMenuScene(Engine::Scene&) { Content::BuildMenu(); }

// Places the player can use with the Interact button; their kinds come with the city's features.
// One in the park, one on the pavement before the cafe.
constexpr glm::vec3 interactionPoints[] = {{4.0f, 0.0f, 10.0f}, {-6.0f, 0.0f, 35.5f}};

void BuildGameScene(Engine::Scene&) {
    Content::BuildCity();
    auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    navigation.SetNavMesh(
        Engine::NavMeshBuilder::BuildFromScene(Engine::World::Current(), Engine::NavMeshBuildSettings::Humanoid()));

    for (const glm::vec3& at : interactionPoints)
        Content::MakeMarker(Tags::Interaction, at)->AddComponent<Interaction::InteractiveObject>()->Initialize();

    // Classification, the configuration and the save tree come first: the player and every service below
    // read them when they are made.
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    Content::GrantStarterThrowables();
    Content::BuildQualityServices();
    Content::BuildCatalogues();
    Content::StockGunCatalogue(*Content::GunCatalogue());
    // The guns' shots and their impacts come from this pool.
    Engine::GameObject::Create("Pool")->AddComponent<AI::SmartPooler>();
    Content::BuildCityPickups();
    Combat::BuildAnimationSimulator();

    // The hit reactions of every humanoid are resolved by this one service.
    Content::BuildHitResolver();

    // The camera comes before the player: the controller takes the main camera when it is created.
    auto* camera = Content::MakeMarker(Tags::MainCamera, {0.0f, 3.0f, -6.0f});
    camera->AddComponent<Engine::Camera>();
    Content::BuildPlayerAim();
    Content::MakeMarker(Tags::PlayerInitPosition, {0.0f, 0.0f, 0.0f});
    // The character chosen in the menu, in its colour.
    Engine::GameObject* creator = Engine::GameObject::Create("PlayerCreator");
    creator->SetActive(false);
    creator->AddComponent<Player::PlayerCreator>()->playerPrefabs = Content::PlayableCharacters();
    creator->SetActive(true);
    Content::BuildPlayerRespawner();
    // The city's people: the traffic's drivers come from their pools.
    Content::BuildPedestrians();
    // The rig carries the main camera, so that the cameras that move the rig (the helicopter's, the skateboard's,
    // the shops') move the view; the follow camera places the camera itself.
    camera->Transform().SetParent(&Camera::BuildCameraRig()->Transform());
    Content::BuildOnScreenControls();
    // The loader before the game flow: the pause screen's menu button finds it when it is created.
    Content::BuildSceneLoading();
    Content::BuildGameFlow();
    Content::BuildLevelCounters();
    Content::BuildDevelopmentTools();
    // The crime service takes the screens, the camera and the player when it is created.
    Content::BuildWantedLevel();
    // After the player, the catalogues and the crime service, which the airfield's spawner and traffic take.
    Content::PlaceAirTraffic();
    Content::PlaceHelicopterCircuits();
    // After the main camera, which the tanks' turrets take when they are made.
    Content::PlaceTanks();
}

struct SceneEntry {
    const char* name;
    void (*build)(Engine::Scene&);
};

constexpr SceneEntry buildList[] = {
    {"Loading", BuildLoadingScene},
    {"Menu", BuildMenuScene},
    {"RuvorIzaz (Simple)", BuildGameScene},
};
}  // namespace

void SetUpGame(Engine::SceneManager& scenes) {
    Tags::DeclareAll();
    CheckAnimationStatus::Register();
    for (const SceneEntry& scene : buildList) scenes.Register(scene.name, scene.build);
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& scene : buildList) names.emplace_back(scene.name);
    return names;
}

}  // namespace App
