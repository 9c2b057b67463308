/*
 * Checks the lookup of vehicle templates through PrefabsManager, with its first-in-first-out
 * cache, its choice of simple variants at low graphics levels and its preloading, and the lookup
 * of gun templates by type. Templates are told apart by pointer: the vehicle tests put new
 * template objects at the same paths and see whether a request returns the new object or an
 * earlier one. A manager reads its public settings when its object becomes active, so the helpers
 * fill them in first.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/catalogues/PrefabsManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

// Vehicle templates are registered afresh before each request, so a request answered with the template
// registered just before it was loaded, and one answered with an older template came from the cache.
// The game's vehicle catalogue asset provides the entries: Sedan, Hatchback (common cars, with simple
// variants), Coupe (sport car), Ambulance (no simple variant), Skateboard and SkateboardNeon.
class PrefabsManagerTest : public Engine::EngineTest {
protected:
    // The settings live outside the test's world, so they are reset on both sides of a test;
    // otherwise one test's values could reach the next.
    PrefabsManagerTest() { SettingsManager::Reset(); }
    ~PrefabsManagerTest() override { SettingsManager::Reset(); }

    // A path that a test compares with must be listed here. Looking up an unlisted one in the
    // registered map would quietly create a null entry.
    static constexpr const char* paths[] = {"Vehicles/Sedan",     "Vehicles/SedanSimple", "Vehicles/Hatchback",
                                            "Vehicles/Coupe",     "Vehicles/Ambulance",   "Vehicles/Skateboard",
                                            "Vehicles/SkateboardNeon"};

    void RegisterFreshTemplates() {
        for (const char* path : paths) {
            // Each pass makes new objects under the same names, so the pointer tells one round
            // from another. The builder does nothing because these tests never instantiate a
            // template.
            registered[path] = std::make_shared<Engine::Template>(path, [](Engine::GameObject&) {});
            Engine::Resources::RegisterTemplate(path, registered[path]);
        }
    }

    // A scene with a save tree whose options hold that graphics level, then the manager.
    PrefabsManager& MakeManager(int maxCacheSize, float graphicQuality = 2.0f, bool loadAllVehicles = false) {
        // Built once per test, since a test may ask for several managers; later calls only change
        // the graphics level.
        if (!saves) {
            auto* config = Engine::GameObject::Create("Config")->AddComponent<ConfigContainer>();
            config->SetGameConfig(std::make_shared<GameConfigScriptableObject>());
            saves = Engine::GameObject::Create("Save")->AddComponent<SaveSystem::SaveEntities>();
        }
        // Written before the manager is created, so the level is in place whenever the manager
        // reads it.
        saves->SettingsSave().graphicQuality = graphicQuality;
        return MakeBareManager(maxCacheSize, loadAllVehicles);
    }

    static PrefabsManager& MakeBareManager(int maxCacheSize, bool loadAllVehicles = false) {
        auto* object = Engine::GameObject::Create("Prefabs");
        // Inactive while the fields are set. On an active object the component's creation step
        // would run inside AddComponent, and preloading would miss loadAllVehicles and the cache
        // size.
        object->SetActive(false);
        auto* manager = object->AddComponent<PrefabsManager>();
        manager->maxCacheSize = maxCacheSize;
        manager->loadAllVehicles = loadAllVehicles;
        object->SetActive(true);
        return *manager;
    }

    // Whether the request loaded its template (true) or took it from the cache (false).
    bool Loads(PrefabsManager& manager, const std::string& id, const char* path) {
        // Registering must come before the request: only then does an equal pointer mean a load
        // made just now. A path that does not belong to the id also gives false, so a false result
        // means a cache hit only when the path is right.
        RegisterFreshTemplates();
        std::shared_ptr<Engine::Template> got = manager.GetVehicle(id);
        EXPECT_NE(got, nullptr) << id;
        return got == registered[path];
    }

    std::map<std::string, std::shared_ptr<Engine::Template>> registered;
    SaveSystem::SaveEntities* saves = nullptr;
};

TEST_F(PrefabsManagerTest, TheCacheKeepsTheLastLoadsFirstInFirstOut) {
    PrefabsManager& manager = MakeManager(2);
    // a, b, a, c, a: the hit on a does not refresh it, so c evicts a and the last a evicts b.
    EXPECT_TRUE(Loads(manager, "Sedan", "Vehicles/Sedan"));
    EXPECT_TRUE(Loads(manager, "Hatchback", "Vehicles/Hatchback"));
    EXPECT_FALSE(Loads(manager, "Sedan", "Vehicles/Sedan"));
    EXPECT_TRUE(Loads(manager, "Coupe", "Vehicles/Coupe"));
    EXPECT_TRUE(Loads(manager, "Sedan", "Vehicles/Sedan"));
    // The cache now holds Coupe and Sedan, so this is a hit, while Hatchback was pushed out and
    // has to load again. Had the earlier hit refreshed Sedan, Hatchback would have gone in its
    // place and the load of Sedan just above would have been a hit.
    EXPECT_FALSE(Loads(manager, "Coupe", "Vehicles/Coupe"));
    EXPECT_TRUE(Loads(manager, "Hatchback", "Vehicles/Hatchback"));
}

TEST_F(PrefabsManagerTest, WithoutACacheEveryRequestLoads) {
    PrefabsManager& manager = MakeManager(0);
    EXPECT_TRUE(Loads(manager, "Sedan", "Vehicles/Sedan"));
    EXPECT_TRUE(Loads(manager, "Sedan", "Vehicles/Sedan"));
}

TEST_F(PrefabsManagerTest, LowGraphicsLevelsTakeTheVariantWithoutDeformationWhenThereIsOne) {
    struct Case {
        float graphicQuality;
        const char* id;
        const char* expectedPath;
    };
    // Levels 0 and 1 count as low and 2 as high. The ambulance has no simple variant, so even at
    // level 1 it gets its normal template.
    const Case cases[] = {
        {0.0f, "Sedan", "Vehicles/SedanSimple"},
        {1.0f, "Sedan", "Vehicles/SedanSimple"},
        {1.0f, "Ambulance", "Vehicles/Ambulance"},
        {2.0f, "Sedan", "Vehicles/Sedan"},
    };
    for (const Case& c : cases) {
        PrefabsManager& manager = MakeManager(0, c.graphicQuality);
        EXPECT_TRUE(Loads(manager, c.id, c.expectedPath)) << c.graphicQuality << " " << c.id;
        // Removed at once, so that the managers of two cases never exist side by side.
        Engine::DestroyImmediate(&manager.GameObject());
    }
}

TEST_F(PrefabsManagerTest, WithoutASaveTreeTheManagerCountsAsHighQuality) {
    // The scene holds no SaveEntities, so there is no graphics level to read.
    PrefabsManager& manager = MakeBareManager(0);
    EXPECT_FALSE(manager.IsLowQuality());
    EXPECT_TRUE(Loads(manager, "Sedan", "Vehicles/Sedan"));
}

TEST_F(PrefabsManagerTest, LookupsByCategoryStayInsideTheCategory) {
    // Registered once, before any request, so the map holds the very objects the manager is going
    // to load.
    RegisterFreshTemplates();
    PrefabsManager& manager = MakeManager(0);
    // Sedan exists, but as a common car. A request that names a category does not search the
    // others, while a request by id alone finds it.
    EXPECT_EQ(manager.GetVehicle(VehicleCategory::SportCar, "Sedan"), nullptr);
    EXPECT_EQ(manager.GetVehicle(VehicleCategory::CommonCar, "Sedan"), registered["Vehicles/Sedan"]);
    EXPECT_EQ(manager.GetVehicle("Sedan"), registered["Vehicles/Sedan"]);
    EXPECT_EQ(manager.GetVehicle("NoSuchCar"), nullptr);
    EXPECT_EQ(manager.GetVehicle(VehicleCategory::CommonCar, "NoSuchCar"), nullptr);
}

TEST_F(PrefabsManagerTest, ARandomVehicleComesFromItsCategory) {
    RegisterFreshTemplates();
    PrefabsManager& manager = MakeManager(0);
    std::map<std::shared_ptr<Engine::Template>, int> seen;
    // Forty draws between two entries: if both are equally likely, the chance of missing one is 2
    // x 0.5^40, about 2 in a trillion. A null result would be a third key and break the size
    // check.
    for (int i = 0; i < 40; ++i) ++seen[manager.GetRandomVehicle(VehicleCategory::Skateboard)];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.contains(registered["Vehicles/Skateboard"]));
    EXPECT_TRUE(seen.contains(registered["Vehicles/SkateboardNeon"]));
}

TEST_F(PrefabsManagerTest, AMissingTemplateIsCachedAsNothing) {
    // No template is ever registered at the fire truck's path in these tests.
    PrefabsManager& manager = MakeManager(4);
    // The miss itself takes a place in the cache, so the template registered next is not noticed
    // by this manager. A manager with cache size 0 asks again and finds it.
    EXPECT_EQ(manager.GetVehicle("Firetruck"), nullptr);
    Engine::Resources::RegisterTemplate("Vehicles/Firetruck",
                                        std::make_shared<Engine::Template>("Firetruck", [](Engine::GameObject&) {}));
    EXPECT_EQ(manager.GetVehicle("Firetruck"), nullptr) << "a cached miss is not retried";
    EXPECT_NE(MakeManager(0).GetVehicle("Firetruck"), nullptr);
}

TEST_F(PrefabsManagerTest, PreloadingFillsTheCacheWhenTheManagerIsCreated) {
    RegisterFreshTemplates();
    // Kept aside because the second registration overwrites the map entry. A manager that loaded
    // on request would return the newer template instead.
    std::shared_ptr<Engine::Template> preloaded = registered["Vehicles/Coupe"];
    PrefabsManager& manager = MakeManager(100, 2.0f, true);
    RegisterFreshTemplates();
    EXPECT_EQ(manager.GetVehicle("Coupe"), preloaded);
}

class GunPrefabsTest : public Engine::EngineTest {
protected:
    static std::shared_ptr<Engine::Template> Gun(const char* name) {
        return std::make_shared<Engine::Template>(name, [](Engine::GameObject&) {});
    }
};

TEST_F(GunPrefabsTest, EachListIsLookedUpByGunTypeAndSortedOnce) {
    GunPrefabsScriptableObject catalogue;
    auto pistol = Gun("Pistol"), shotgun = Gun("Shotgun"), pistolAmmo = Gun("PistolAmmo"), grenade = Gun("Grenade");
    // Listed out of order on purpose; the result is compared with a map keyed by gun type.
    catalogue.weaponLauncherPrefabs = {{GunType::Shotgun, shotgun}, {GunType::Pistol, pistol}};
    catalogue.collectableGunLoadPrefabs = {{GunType::Pistol, pistolAmmo}};
    catalogue.grenadePrefabs = {{GunType::Grenade, grenade}};

    // A copy, not a reference, so the later comparison is with the state at the first request
    // rather than with the catalogue's own object.
    const GunPrefabsScriptableObject::SortedPrefabs launchers = catalogue.GetSortedWeaponLauncherPrefabs();
    EXPECT_EQ(launchers, (GunPrefabsScriptableObject::SortedPrefabs{{GunType::Pistol, pistol},
                                                                   {GunType::Shotgun, shotgun}}));
    EXPECT_EQ(catalogue.GetSortedCollectableGunLoadPrefabs(),
              (GunPrefabsScriptableObject::SortedPrefabs{{GunType::Pistol, pistolAmmo}}));
    EXPECT_EQ(catalogue.GetSortedGrenadePrefabs(),
              (GunPrefabsScriptableObject::SortedPrefabs{{GunType::Grenade, grenade}}));

    // Entries added after the first request do not appear in the result, so a list has to be
    // complete before it is first looked up.
    catalogue.weaponLauncherPrefabs.push_back({GunType::Rpg, Gun("Rpg")});
    EXPECT_EQ(catalogue.GetSortedWeaponLauncherPrefabs(), launchers) << "built on the first request only";
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(GunPrefabsTest, ASecondTemplateOfAGunTypeIsReportedAndTheFirstKept) {
    GunPrefabsScriptableObject catalogue;
    auto first = Gun("Pistol"), second = Gun("PistolGold");
    catalogue.weaponLauncherPrefabs = {{GunType::Pistol, first}, {GunType::Pistol, second}};
    // This first request builds the map, and that is when the duplicate is reported, so the log is
    // checked only afterwards.
    EXPECT_EQ(catalogue.GetSortedWeaponLauncherPrefabs().at(GunType::Pistol), first);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Gun catalogue 'weaponLauncherPrefabs' lists gun type 'Pistol' twice; the first "
                              "template is kept"));
    // A list that was never filled gives an empty map.
    EXPECT_TRUE(catalogue.GetSortedGrenadePrefabs().empty());
}

}  // namespace
}  // namespace App
