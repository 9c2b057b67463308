/*
 * Makes the scene objects that carry the game scene's services, one builder to each group, and
 * hands nothing back: the objects stay in the scene and do the work through their components.
 * Where a component needs data or references, its object is switched off first, filled in and then
 * switched on, so that the component becomes active with its fields already set. The traffic
 * limits and the counter labels come from small helpers private to this code. The quality services
 * look for land that the city must have made before them.
 */
#include "game/templates/SceneServices.h"

#include <memory>

#include "ai/PlayerRespawner.h"
#include "ai/monitors/DeathEnemiesMonitor.h"
#include "ai/monitors/FiresMonitor.h"
#include "foundation/devtools/DebugSensor.h"
#include "foundation/culling/qualityTerrain.h"
#include "foundation/devtools/takeScreenShot.h"
#include "foundation/quality/QualitySchemeManager.h"
#include "foundation/quality/QualitySchemes.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "gui/legacy/QuestsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/rendering/Terrain.h"
#include "platform/ui/Label.h"

namespace App::Content {

namespace {

using namespace Widgets;

// The airplanes parked at the airfield count as vehicles of the city too, on top of every limit below.
constexpr int AirfieldAirplanes = 2;

// Low to very high: a busier city seen farther out on a stronger device.
std::shared_ptr<const QualitySchemes> TrafficSchemes() {
    auto schemes = std::make_shared<QualitySchemes>();
    // Bikes have a limit of their own, while `most` is the highest of three vehicle limits: the
    // whole of it, two thirds and one third.
    const auto level = [](float near, float far, float destroy, int bikes, int most) {
        VehicleSpawnScheme spawn;
        spawn.minDistance = near;
        spawn.maxDistance = far;
        spawn.destroyDistance = destroy;
        spawn.maxBikeCount = bikes;
        spawn.maxVehicleCount1 = most + AirfieldAirplanes;
        // Multiplying before dividing matters in whole numbers, since 2 / 3 alone would be 0. With
        // `most` at 28 the three limits are 28 + 2 = 30, 18 + 2 = 20 and 9 + 2 = 11.
        spawn.maxVehicleCount2 = most * 2 / 3 + AirfieldAirplanes;
        spawn.maxVehicleCount3 = most / 3 + AirfieldAirplanes;
        spawn.minRouteCount1 = 3;
        spawn.minRouteCount2 = 2;
        return QualityScheme{spawn};
    };
    // The limits count every vehicle in the city, the twenty-odd parked cars and rideables included, so the
    // AI traffic is what lies above them: about 6, 10, 14 and 18 cars.
    schemes->schemes = {level(25.0f, 70.0f, 90.0f, 1, 28), level(30.0f, 90.0f, 120.0f, 2, 32),
                        level(35.0f, 110.0f, 140.0f, 3, 36), level(40.0f, 130.0f, 160.0f, 4, 40)};
    return schemes;
}

// Starts out empty and returns the label component rather than its object, as the counters' fields
// take it.
Engine::Label* CounterLabel(Engine::Transform& column, const char* name, float offsetY) {
    return MakeCentredLabel(column, name, "", 20, offsetY)->GetComponent<Engine::Label>();
}

}  // namespace

void BuildQualityServices() {
    Engine::GameObject* go = Engine::GameObject::Create("QualitySchemeManager");
    go->SetActive(false);
    go->AddComponent<QualitySchemeManager>()->SetSchemes(TrafficSchemes());
    go->SetActive(true);
    // Without the outskirts in the scene the land part is skipped silently and the traffic schemes
    // still work. The terrain goes on first, so that it is there when qualityTerrain joins it.
    if (Engine::GameObject* land = Engine::FindObject("City/Outskirts")) {
        land->AddComponent<Engine::Terrain>();
        land->AddComponent<qualityTerrain>();
    }
}

void BuildDevelopmentTools() {
    Engine::GameObject::Create("takeScreenShot")->AddComponent<takeScreenShot>();
    Engine::GameObject* screen = MakeScreen("DebugSensor", nullptr);
    // Off until the sensor has its label, which can only be assigned after the component is added.
    screen->SetActive(false);
    auto* sensor = screen->AddComponent<DebugSensor>();
    sensor->text = MakeCentredLabel(screen->Transform(), "Count", "", 40, 200.0f)->GetComponent<Engine::Label>();
    screen->SetActive(true);
}

void BuildLevelCounters() {
    Engine::GameObject* screen = MakeScreen("LevelCounters", nullptr);
    screen->SetActive(false);
    Engine::Transform& column =
        MakeWidget(screen->Transform(), "Counters", {0.0f, 1.0f}, {20.0f, -20.0f}, {240.0f, 170.0f})->Transform();
    auto* counters = screen->AddComponent<Levels::QuestsManager>();
    // Six rows 28 apart, from 70 down to -70, lie evenly about the middle of the column; a seventh
    // would mean moving them all or making the column taller.
    counters->coiny = CounterLabel(column, "Coins", 70.0f);
    counters->Gangster = CounterLabel(column, "Gangsters", 42.0f);
    counters->streetCop = CounterLabel(column, "StreetCops", 14.0f);
    counters->car = CounterLabel(column, "Cars", -14.0f);
    counters->bike = CounterLabel(column, "Bikes", -42.0f);
    counters->vehicle = CounterLabel(column, "Vehicles", -70.0f);
    // The notice is handed over as a whole object, unlike the counters above, which are label
    // components.
    counters->dalsiLevel = MakeCentredLabel(screen->Transform(), "LevelNotice", "", 36, 160.0f);
    Engine::GameObject* finished = MakeScreen("GameFinished", &screen->Transform());
    MakePanel(finished->Transform(), "Veil", {0.0f, 0.0f}, {620.0f, 200.0f}, ScreenColours::Veil);
    ScreenTexts::Localize(*MakeCentredLabel(finished->Transform(), "Title", "All levels complete!", 48, 0.0f),
                          ScreenTexts::AllLevelsComplete);
    // Switched off in its own right, so that switching on the parent screen below leaves it
    // hidden.
    finished->SetActive(false);
    counters->konecHry = finished;
    screen->SetActive(true);
}

void BuildEmergencyServices() {
    Engine::GameObject::Create("DeathEnemiesMonitor")->AddComponent<AI::DeathEnemiesMonitor>();
    Engine::GameObject::Create("FiresMonitor")->AddComponent<AI::FiresMonitor>();
}

void BuildPlayerRespawner() { Engine::GameObject::Create("PlayerRespawner")->AddComponent<AI::PlayerRespawner>(); }

}  // namespace App::Content
