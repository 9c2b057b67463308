/*
 * Checks which keys the save tree stores its values under, what it loads from an empty, filled,
 * older or corrupt store, and what saving, deleting and a killed process leave behind. A scene
 * consists of a configuration with the title, a dog catalogue and the tree, which reads the store
 * when first asked or stepped. After that the fields hold the values, and Save writes them back,
 * so tests load another scene over the same store to see what was kept. Keys join entity names
 * with ">" and end in "|Param:" and the name of the value.
 */
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/SettingsContainer.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/testing/EngineTest.h"

namespace App::SaveSystem {
namespace {

class SaveEntitiesTest : public Engine::EngineTest {
protected:
    // SettingsManager is reset through a static call, so its state does not end with the test's
    // world. Resetting before and after keeps settings of one test out of the next.
    SaveEntitiesTest() { SettingsManager::Reset(); }
    ~SaveEntitiesTest() override { SettingsManager::Reset(); }

    // The smallest game scene: its configuration, a dog catalogue and the save tree.
    static SaveEntities& BuildScene(GameTitle title, std::vector<std::string> dogIds = {}) {
        // The title set here decides the root of the progress keys and whether there are dog
        // entries; the catalogue below supplies the ids for those entries.
        auto* config = Engine::GameObject::Create("Config")->AddComponent<ConfigContainer>();
        config->SetGameConfig(std::make_shared<GameConfigScriptableObject>());
        config->GameConfig()->title = title;
        auto dogs = std::make_shared<DogSettings>();
        // The list is this call's own copy, so its ids can be moved out without emptying the
        // caller's list.
        for (std::string& id : dogIds) {
            dogs->dogs.push_back(std::make_shared<DogSettingsItem>());
            dogs->dogs.back()->id = std::move(id);
        }
        Engine::GameObject::Create("Settings")->AddComponent<SettingsContainer>()->settings = {dogs};
        return *Engine::GameObject::Create("Save")->AddComponent<SaveEntities>();
    }

    // A later scene of the same run, over the same store; returns its save tree, not read yet.
    SaveEntities& LoadScene(GameTitle title, std::vector<std::string> dogIds = {}) {
        // A new name for each load, Scene1, Scene2 and so on, because each registration carries
        // its own title and dogs.
        const std::string name = "Scene" + std::to_string(++scenesLoaded);
        // Captured by value, because the registered builder stays with the scene manager after
        // this function has returned.
        world.Scenes().Register(name, [=](Engine::Scene&) { BuildScene(title, dogIds); });
        world.Scenes().LoadScene(name);
        // The builder drops the reference BuildScene returns, so the new tree is fetched through
        // the service locator.
        return *ServiceLocator::Get<SaveEntities>();
    }

    // A run of its own on a fresh device.
    static std::unique_ptr<Engine::World> NextScene() {
        // Callers use Engine::Store and GameObject::Create right after this and mean the new
        // world, so they must hold the returned pointer for as long as they work with the scene.
        auto scene = std::make_unique<Engine::World>();
        scene->SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        return scene;
    }

    int scenesLoaded = 0;
};

// The options of a device that has saved none.
void ExpectDefaultOptions(const SettingsSaveEntity& options) {
    // Exact comparison is right here: the defaults are plain float constants that pass through no
    // arithmetic.
    EXPECT_EQ(options.screenSensitivyX, 0.38f);
    EXPECT_EQ(options.screenSensitivyY, 0.38f);
    EXPECT_EQ(options.sightSetting, 0.3f);
    EXPECT_EQ(options.soundVolume, 1.0f);
    EXPECT_EQ(options.musicVolume, 0.35f);
    EXPECT_EQ(options.graphicQuality, 1.0f);
    EXPECT_EQ(options.memoryRam, 1024.0f);
    EXPECT_FALSE(options.firstLaunch);
}

TEST_F(SaveEntitiesTest, ProgressLivesUnderTheTitlesRootAndOptionsUnderThePlainRoot) {
    struct Case {
        GameTitle title;
        const char* root;
    };
    // Three titles share the plain root and the others append their name to it. For Brambel the
    // score therefore lies under "SaveRootBrambel>playerSave|Param:score".
    const Case cases[] = {
        {GameTitle::Unspecified, "SaveRoot"},      {GameTitle::Orvane, "SaveRoot"},
        {GameTitle::Kelpit, "SaveRoot"},           {GameTitle::Brambel, "SaveRootBrambel"},
        {GameTitle::Tessork, "SaveRootTessork"},   {GameTitle::Luminelle, "SaveRootLuminelle"},
        {GameTitle::Vasquine, "SaveRootVasquine"}, {GameTitle::Corvalt, "SaveRootCorvalt"},
        {GameTitle::Pellamor, "SaveRootPellamor"},
    };
    for (const Case& c : cases) {
        // Each title gets its own world and empty store. In a shared one, Kelpit would find the
        // values Orvane had just saved under the same root, and a missing write would go
        // unnoticed.
        Engine::World scene;
        scene.SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        SaveEntities& save = BuildScene(c.title);
        save.PlayerSave().score = 42;
        save.PlayerSave().Save(true);
        save.SettingsSave().soundVolume = 0.5f;
        save.SettingsSave().Save(true);
        const std::string player = std::string(c.root) + ">playerSave";
        EXPECT_EQ(Engine::Store().GetInt(player + "|Param:score"), 42) << c.root;
        // Neither the gun nor the garage was changed, so their keys show that saving with children
        // writes unchanged entries too.
        EXPECT_TRUE(Engine::Store().HasKey(player + ">Gun@Qk47|Param:ammo")) << c.root;
        EXPECT_TRUE(Engine::Store().HasKey(player + ">garage3|Param:prefabTid")) << c.root;
        // The options key has the plain root whatever the title, so this line does not use c.root.
        EXPECT_EQ(Engine::Store().GetFloat("SaveRoot>settingsSave|Param:soundVolume"), 0.5f) << c.root;
    }
}

TEST_F(SaveEntitiesTest, TitlesSharingARootShareProgressAndOthersStartFresh) {
    BuildScene(GameTitle::Orvane).PlayerSave().score = 300;
    // Saving without children is enough, as the score belongs to the player entity itself.
    ServiceLocator::Get<SaveEntities>()->PlayerSave().Save(false);
    ServiceLocator::Get<SaveEntities>()->SettingsSave().musicVolume = 0.9f;
    ServiceLocator::Get<SaveEntities>()->SettingsSave().Save(false);

    struct Case {
        GameTitle title;
        int score;
    };
    // Kelpit and Unspecified read the root Orvane wrote to and find 300. Brambel has its own root,
    // where nothing was stored, and starts at 0.
    for (const Case& c :
         {Case{GameTitle::Kelpit, 300}, Case{GameTitle::Unspecified, 300}, Case{GameTitle::Brambel, 0}}) {
        SaveEntities& save = LoadScene(c.title);
        EXPECT_EQ(save.PlayerSave().score, c.score) << ToString(c.title);
        EXPECT_EQ(save.SettingsSave().musicVolume, 0.9f) << "options are shared by every title";
    }
}

TEST_F(SaveEntitiesTest, AFreshDeviceLoadsTheDefaultsAndWritesNothing) {
    SaveEntities& save = BuildScene(GameTitle::Orvane);
    PlayerSaveEntity& player = save.PlayerSave();
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.bankDeposit, 0);
    EXPECT_EQ(player.characterIndex, 0);
    EXPECT_EQ(player.colorIndex, 0);
    EXPECT_EQ(player.armor, 0.0f);
    // The sets are visited through pointers, so the loop looks at the player's own sets and copies
    // none.
    for (auto* set : {&player.buyedClothes, &player.wearedClothes, &player.finishedQuests, &player.buyedAirplanes})
        EXPECT_TRUE(set->empty());
    for (const auto& garage : player.garages) {
        EXPECT_FALSE(garage->vehicleInside);
        EXPECT_EQ(garage->prefabTid, "");
    }
    // Collects the types in the order the container yields them, so the check below fixes both
    // which guns have an entry and their order.
    std::vector<GunType> order;
    for (const auto& [type, gun] : player.guns) {
        order.push_back(type);
        // The three thrown types are owned without a purchase and do not count as guns. The sticky
        // rocket is still no grenade: for it buyed is true while IsGun and IsGrenade are both
        // false.
        const bool ownedFromTheStart =
            type == GunType::Grenade || type == GunType::Molotov || type == GunType::StickyRocket;
        EXPECT_EQ(gun->buyed, ownedFromTheStart) << ToString(type);
        EXPECT_EQ(gun->IsGun, !ownedFromTheStart) << ToString(type);
        EXPECT_EQ(gun->IsGrenade, type == GunType::Grenade || type == GunType::Molotov) << ToString(type);
        EXPECT_EQ(gun->ammo, 0);
        EXPECT_EQ(gun->ammoReserve, 0);
    }
    EXPECT_EQ(order, (std::vector<GunType>{GunType::Pistol, GunType::Revolver, GunType::Cq16, GunType::Qk47,
                                           GunType::Carbine, GunType::Shotgun, GunType::Minigun, GunType::Rpg,
                                           GunType::Flamethrower, GunType::Beam, GunType::Grenade, GunType::Molotov,
                                           GunType::StickyRocket}));
    ExpectDefaultOptions(save.SettingsSave());
    // One key each of the player, a gun, a garage and the options: loading defaults must not store
    // them, or a default changed later would not reach this device.
    for (const char* key : {"SaveRoot>playerSave|Param:score", "SaveRoot>playerSave>Gun@Grenade|Param:buyed",
                            "SaveRoot>playerSave>garage0|Param:vehicleInside", "SaveRoot>settingsSave|Param:memoryRam"})
        EXPECT_FALSE(Engine::Store().HasKey(key)) << key;
    // A missing key is the normal state of a fresh device, so it is not reported.
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(SaveEntitiesTest, StoredValuesComeBackInALaterScene) {
    {
        // The block ends the references into the first tree before the next scene takes its place.
        SaveEntities& save = BuildScene(GameTitle::Brambel);
        PlayerSaveEntity& player = save.PlayerSave();
        player.score = 1500;
        player.bankDeposit = 20;
        player.characterIndex = 2;
        player.colorIndex = 3;
        player.armor = 75.5f;
        player.buyedClothes = {"hat|red", "shirt"};
        player.finishedQuests = {"docks"};
        player.GetGunSave(GunType::Qk47)->buyed = true;
        player.GetGunSave(GunType::Qk47)->ammo = 30;
        // A grenade is owned by default, so this false has to be stored and must win over the
        // default when loaded.
        player.GetGunSave(GunType::Grenade)->buyed = false;
        player.garages[2]->vehicleInside = true;
        player.garages[2]->prefabTid = "Sedan";
        player.Save(true);
        save.SettingsSave().graphicQuality = 3.0f;
        save.SettingsSave().firstLaunch = true;
        save.SettingsSave().Save(true);
        // After the first bar the strings follow one another in set order with no separator:
        // "hat|red" and "shirt" become "hat|redshirt". A bar inside a string belongs to its text,
        // as the later load confirms.
        EXPECT_EQ(Engine::Store().GetString("SaveRootBrambel>playerSave|Param:buyedClothes"), "AwcF|hat|redshirt");
        EXPECT_EQ(Engine::Store().GetInt("SaveRootBrambel>playerSave>Gun@Qk47|Param:ammo"), 30);
        // The fallback 9 tells a stored 0 from a missing key, which would give 9.
        EXPECT_EQ(Engine::Store().GetInt("SaveRootBrambel>playerSave>Gun@Grenade|Param:buyed", 9), 0);
        EXPECT_EQ(Engine::Store().GetString("SaveRootBrambel>playerSave>garage2|Param:prefabTid"), "Sedan");
    }
    SaveEntities& again = LoadScene(GameTitle::Brambel);
    // Everything below comes from the new tree, so it has passed through the store and is not left
    // over in memory.
    const PlayerSaveEntity& player = again.PlayerSave();
    EXPECT_EQ(player.score, 1500);
    EXPECT_EQ(player.bankDeposit, 20);
    EXPECT_EQ(player.characterIndex, 2);
    EXPECT_EQ(player.colorIndex, 3);
    EXPECT_EQ(player.armor, 75.5f);
    EXPECT_EQ(player.buyedClothes, (std::set<std::string>{"hat|red", "shirt"}));
    EXPECT_EQ(player.finishedQuests, (std::set<std::string>{"docks"}));
    EXPECT_TRUE(player.GetGunSave(GunType::Qk47)->buyed);
    EXPECT_EQ(player.GetGunSave(GunType::Qk47)->ammo, 30);
    EXPECT_FALSE(player.GetGunSave(GunType::Grenade)->buyed);
    EXPECT_TRUE(player.garages[2]->vehicleInside);
    EXPECT_EQ(player.garages[2]->prefabTid, "Sedan");
    EXPECT_EQ(again.SettingsSave().graphicQuality, 3.0f);
    EXPECT_TRUE(again.SettingsSave().firstLaunch);
}

// The beam gun's entry came after games had been saved: such a store loads as it was, the beam gun not owned.
TEST_F(SaveEntitiesTest, AStoreWrittenBeforeTheBeamGunHadAnEntryLoadsWithTheBeamGunNotOwned) {
    // Written to the store by hand, since a Save through the tree would also write the beam gun's
    // keys and spoil the case.
    Engine::Store().SetInt("SaveRootBrambel>playerSave>Gun@Qk47|Param:buyed", 1);
    Engine::Store().SetInt("SaveRootBrambel>playerSave>Gun@Qk47|Param:ammo", 30);
    const PlayerSaveEntity& player = LoadScene(GameTitle::Brambel).PlayerSave();
    EXPECT_TRUE(player.GetGunSave(GunType::Qk47)->buyed);
    EXPECT_EQ(player.GetGunSave(GunType::Qk47)->ammo, 30);
    // The entry exists although the store knows nothing of it: entries come from the list of
    // supported types, not from the keys found.
    const GunSaveEntity* beam = player.GetGunSave(GunType::Beam);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Key(), "SaveRootBrambel>playerSave>Gun@Beam");
    EXPECT_FALSE(beam->buyed);
    EXPECT_TRUE(beam->IsGun);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(SaveEntitiesTest, DeletingRemovesEveryStoredValueOfTheSubtree) {
    SaveEntities& save = BuildScene(GameTitle::Vasquine, {"husky"});
    PlayerSaveEntity& player = save.PlayerSave();
    // Every value is moved away from its default before saving, so a key that Delete forgets shows
    // up after the reload.
    player.score = player.bankDeposit = player.characterIndex = player.colorIndex = 1;
    player.armor = 1.0f;
    for (auto* set : {&player.buyedClothes, &player.wearedClothes, &player.finishedQuests, &player.buyedAirplanes})
        *set = {"x"};
    for (auto& [type, gun] : player.guns) {
        // Ownership is flipped rather than set, because the default differs by type: a pistol
        // becomes owned and a grenade not owned.
        gun->buyed = !gun->buyed;
        gun->ammo = gun->ammoReserve = 1;
    }
    for (auto& garage : player.garages) {
        garage->vehicleInside = true;
        garage->prefabTid = "x";
    }
    DogSaveEntity& dog = *player.dogs.at(0);
    dog.experience = dog.level = 5;
    dog.isDead = dog.isOwned = true;
    dog.name = "x";
    dog.SetSlot(Dogs::DogSlot::Primary);
    SettingsSaveEntity& options = save.SettingsSave();
    // 7 is the default of none of the options, so one that was not deleted would stand out.
    options.screenSensitivyX = options.screenSensitivyY = options.sightSetting = options.soundVolume = 7.0f;
    options.musicVolume = options.graphicQuality = options.memoryRam = 7.0f;
    options.firstLaunch = true;
    player.Save(true);
    options.Save(true);
    // Delete is called on the player alone and must reach its guns, garages and dogs as well.
    player.Delete();
    options.Delete();

    // The old entities are no proof of what the store holds, so a new tree reads it again.
    SaveEntities& again = LoadScene(GameTitle::Vasquine, {"husky"});
    const PlayerSaveEntity& fresh = again.PlayerSave();
    // The values were saved as 1 and default to 0, none of them negative, so the sum is 0 only if
    // each of them is gone.
    EXPECT_EQ(fresh.score + fresh.bankDeposit + fresh.characterIndex + fresh.colorIndex, 0);
    EXPECT_EQ(fresh.armor, 0.0f);
    for (auto* set : {&fresh.buyedClothes, &fresh.wearedClothes, &fresh.finishedQuests, &fresh.buyedAirplanes})
        EXPECT_TRUE(set->empty());
    for (const auto& [type, gun] : fresh.guns) {
        // The starting rule again: a type is owned exactly when it is not a gun.
        EXPECT_EQ(gun->buyed, !gun->IsGun) << ToString(type);
        EXPECT_EQ(gun->ammo + gun->ammoReserve, 0) << ToString(type);
    }
    for (const auto& garage : fresh.garages) {
        EXPECT_FALSE(garage->vehicleInside);
        EXPECT_EQ(garage->prefabTid, "");
    }
    const DogSaveEntity& freshDog = *fresh.dogs.at(0);
    EXPECT_EQ(freshDog.experience, 0);
    // A dog starts at level 1, not 0; the 5 saved before must be gone.
    EXPECT_EQ(freshDog.level, 1);
    EXPECT_FALSE(freshDog.isDead || freshDog.isOwned);
    EXPECT_EQ(freshDog.name, "");
    EXPECT_EQ(freshDog.Slot(), Dogs::DogSlot::None);
    ExpectDefaultOptions(again.SettingsSave());
}

TEST_F(SaveEntitiesTest, SavingWithoutChildrenLeavesTheWeaponsUnsavedAndChildrenSaveFirst) {
    PlayerSaveEntity& player = BuildScene(GameTitle::Orvane).PlayerSave();
    std::vector<std::string> saved;
    // Handlers sit on the player and on one gun only, so other children may save without showing
    // up in the list.
    player.OnSave.Add([&](AbstractSaveEntity& e) { saved.push_back(e.Key()); });
    player.GetGunSave(GunType::Pistol)->OnSave.Add([&](AbstractSaveEntity& e) { saved.push_back(e.Key()); });
    player.score = 5;
    player.GetGunSave(GunType::Pistol)->ammo = 12;
    // Without children only the player's own values are written; the pistol's 12 rounds stay in
    // memory and its handler is not called.
    player.Save(false);
    EXPECT_EQ(Engine::Store().GetInt("SaveRoot>playerSave|Param:score"), 5);
    EXPECT_FALSE(Engine::Store().HasKey("SaveRoot>playerSave>Gun@Pistol|Param:ammo"));
    EXPECT_FALSE(Engine::Store().HasKey("SaveRoot>playerSave>garage0|Param:vehicleInside"));
    EXPECT_EQ(saved, (std::vector<std::string>{"SaveRoot>playerSave"}));

    saved.clear();
    player.Save(true);
    EXPECT_EQ(Engine::Store().GetInt("SaveRoot>playerSave>Gun@Pistol|Param:ammo"), 12);
    // The pistol's event comes before the player's, because children are saved before their
    // parent.
    EXPECT_EQ(saved, (std::vector<std::string>{"SaveRoot>playerSave>Gun@Pistol", "SaveRoot>playerSave"}));
}

TEST_F(SaveEntitiesTest, WeaponsWithoutAnEntryAreReported) {
    PlayerSaveEntity& player = BuildScene(GameTitle::Orvane).PlayerSave();
    // Both are valid enum values without an entry. Asking for them gives null and an error, so a
    // caller with an arbitrary type has to check the result.
    for (GunType type : {GunType::Unknown, GunType::AcidCannon}) {
        logs.Clear();
        EXPECT_EQ(player.GetGunSave(type), nullptr);
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                                  "Gun type '" + std::string(ToString(type)) + "' is unsupported."));
    }
    EXPECT_EQ(player.GetGunSave(GunType::StickyRocket)->Key(), "SaveRoot>playerSave>Gun@StickyRocket");
}

TEST_F(SaveEntitiesTest, DogEntriesExistOnlyInTheTitleWithDogs) {
    {
        // The catalogue names two dogs, but this title has none, so the list is ignored and a
        // lookup gives null.
        PlayerSaveEntity& player = BuildScene(GameTitle::Brambel, {"husky", "pug"}).PlayerSave();
        EXPECT_TRUE(player.dogs.empty());
        EXPECT_EQ(player.GetDogSave("husky"), nullptr);
    }
    // A dog's key is its bare id under the player, without a prefix such as the "Gun@" of the
    // guns. The keys are written before the scene loads, because the tree reads the store once.
    Engine::Store().SetInt("SaveRootVasquine>playerSave>pug|Param:level", 0);
    Engine::Store().SetInt("SaveRootVasquine>playerSave>pug|Param:experience", 140);
    Engine::Store().SetInt("SaveRootVasquine>playerSave>pug|Param:slot", 2);
    Engine::Store().SetInt("SaveRootVasquine>playerSave>husky|Param:level", 4);

    // The second husky becomes an entry of its own at index 2. It shares its key with index 0, and
    // a lookup by id returns the first of the two.
    PlayerSaveEntity& player = LoadScene(GameTitle::Vasquine, {"husky", "pug", "husky", "boxer"}).PlayerSave();
    ASSERT_EQ(player.dogs.size(), 4u) << "one entry per catalogue entry, a repeated id included";
    EXPECT_EQ(player.GetDogSave("husky"), player.dogs[0].get());
    EXPECT_EQ(player.dogs[2]->level, 4) << "both entries of a repeated id read the same values";
    // Ids are compared with case, so "Husky" is not "husky".
    EXPECT_EQ(player.GetDogSave("Husky"), nullptr);

    const DogSaveEntity& pug = *player.GetDogSave("pug");
    EXPECT_EQ(pug.Key(), "SaveRootVasquine>playerSave>pug");
    EXPECT_EQ(pug.level, 1) << "a stored level of 0 loads as 1";
    EXPECT_EQ(pug.experience, 140);
    // The slot is stored as a number: 2 loads as Secondary, and Tertiary is written as 3 further
    // down. Without a key the slot is None.
    EXPECT_EQ(pug.Slot(), Dogs::DogSlot::Secondary);
    const DogSaveEntity& boxer = *player.GetDogSave("boxer");
    EXPECT_EQ(boxer.level, 1) << "a missing level loads as 1";
    EXPECT_EQ(boxer.Slot(), Dogs::DogSlot::None);
    EXPECT_FALSE(boxer.isOwned);
    EXPECT_FALSE(boxer.isDead);

    player.GetDogSave("boxer")->SetSlot(Dogs::DogSlot::Tertiary);
    player.GetDogSave("boxer")->name = "Rex";
    player.Save(true);
    EXPECT_EQ(Engine::Store().GetInt("SaveRootVasquine>playerSave>boxer|Param:slot"), 3);
    EXPECT_EQ(Engine::Store().GetString("SaveRootVasquine>playerSave>boxer|Param:name"), "Rex");
}

TEST_F(SaveEntitiesTest, CorruptStoredSetsReadAsEmptyWithTheirErrors) {
    struct Case {
        const char* stored;
        const char* error;
    };
    // The first three values are reported as corrupt, the last as holding something other than a
    // string array. Either way the set ends up empty, and the error names the full key.
    const Case cases[] = {
        {"AwI|ab", "Corrupt preference file for SaveRoot>playerSave|Param:buyedClothes"},
        {"AwIC|abc", "Corrupt preference file for SaveRoot>playerSave|Param:buyedClothes"},
        {"%%%%|abc", "Corrupt preference file for SaveRoot>playerSave|Param:buyedClothes"},
        {"AgIB|abc", "SaveRoot>playerSave|Param:buyedClothes is not a string array"},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, store and log capture, so an error logged for an earlier
        // case cannot satisfy the check of a later one.
        auto scene = NextScene();
        Engine::LogCapture sceneLogs;
        Engine::Store().SetString("SaveRoot>playerSave|Param:buyedClothes", c.stored);
        // A valid neighbour, to show that one bad value does not stop the rest of the player from
        // loading.
        Engine::Store().SetString("SaveRoot>playerSave|Param:wearedClothes", "AwEB|ab");
        PlayerSaveEntity& player = BuildScene(GameTitle::Kelpit).PlayerSave();
        EXPECT_TRUE(player.buyedClothes.empty()) << c.stored;
        EXPECT_EQ(player.wearedClothes, (std::set<std::string>{"a", "b"})) << "the other values still load";
        EXPECT_TRUE(sceneLogs.Contains(Engine::LogLevel::Error, c.error)) << c.stored;
    }
}

TEST_F(SaveEntitiesTest, ASceneWithoutAConfigurationUsesThePlainRoot) {
    // Two ways to lack a title: no container in the scene, or a container without a configuration.
    // Both end at the plain root, each with its own error.
    for (bool withContainer : {false, true}) {
        auto scene = NextScene();
        Engine::LogCapture sceneLogs;
        if (withContainer) Engine::GameObject::Create("Config")->AddComponent<ConfigContainer>();
        SaveEntities& save = *Engine::GameObject::Create("Save")->AddComponent<SaveEntities>();
        save.PlayerSave().Save(false);
        EXPECT_TRUE(Engine::Store().HasKey("SaveRoot>playerSave|Param:score")) << withContainer;
        const char* error = withContainer
                                ? "ConfigContainer has no game configuration; the progress uses the root 'SaveRoot'"
                                : "Service 'App::ConfigContainer' was not found.";
        EXPECT_TRUE(sceneLogs.Contains(Engine::LogLevel::Error, error)) << withContainer;
        // Reading and saving both need the root, yet it is reported a single time. The scene has
        // no dog catalogue either, and that adds no error.
        EXPECT_EQ(sceneLogs.Count(Engine::LogLevel::Error), 1u) << "reported once";
    }
}

TEST_F(SaveEntitiesTest, TheTreeIsReadOnceWhetherAskedFirstOrStepped) {
    // Stored before the tree exists, so the first read finds 10; the 20 written later must never
    // reach the entity.
    Engine::Store().SetInt("SaveRoot>playerSave|Param:score", 10);
    SaveEntities& save = BuildScene(GameTitle::Orvane);
    EXPECT_FALSE(save.Initialized()) << "waits for the scene to be built";
    Step();
    EXPECT_TRUE(save.Initialized());
    save.PlayerSave().score = 99;  // unsaved: the entity is the authority
    Engine::Store().SetInt("SaveRoot>playerSave|Param:score", 20);
    // A second Initialize does nothing. If it read the store again, the score would be 20 instead
    // of the unsaved 99.
    save.Initialize();
    Step();
    EXPECT_EQ(save.PlayerSave().score, 99);
}

// What a Save(true) wrote survives a process killed right after the end of that frame.
TEST_F(SaveEntitiesTest, ASavedFrameSurvivesAKilledProcess) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("save-entities-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    // The database is first opened in the child, after the fork, because an SQLite connection must
    // not be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::World scene;
        scene.SetStore(std::make_unique<Engine::SqliteKeyValueStore>(file));
        SaveEntities& save = BuildScene(GameTitle::Tessork);
        // The first frame passes before anything changes, so the values are saved in the course of
        // a running scene and not during its construction.
        scene.Step(FrameDelta);
        save.PlayerSave().score = 777;
        save.PlayerSave().GetGunSave(GunType::Rpg)->ammoReserve = 6;
        save.PlayerSave().Save(true);
        save.SettingsSave().graphicQuality = 2.0f;
        save.SettingsSave().Save(true);
        // This step ends the frame of the saves, and from here on the values must be on disk. The
        // signal that follows cannot be caught, so no destructor or exit handler gets a chance to
        // write anything late. The exit code is reached only if the signal could not be sent, and
        // then the check in the parent fails.
        scene.Step(FrameDelta);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended in another way, by exiting or by crashing, would not have tested the
    // promise, so the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was killed, not ended";

    {
        // The block closes the store before its files are removed.
        Engine::SqliteKeyValueStore reopened(file);
        // Checked first, because the values below prove something only if this store really works
        // on the file.
        ASSERT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.GetInt("SaveRootTessork>playerSave|Param:score"), 777);
        EXPECT_EQ(reopened.GetInt("SaveRootTessork>playerSave>Gun@Rpg|Param:ammoReserve"), 6);
        EXPECT_EQ(reopened.GetFloat("SaveRoot>settingsSave|Param:graphicQuality"), 2.0f);
    }
    // With write-ahead logging SQLite keeps two side files next to the database, and a killed
    // process leaves them behind.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

}  // namespace
}  // namespace App::SaveSystem
