/*
 * Checks the settings classes in three ways: lookups on objects filled by hand, the assets shipped
 * with the game, and broken or absent assets written to a temporary folder. Files are read through
 * SettingsManager, which loads on first use and then keeps the result, so the fixture resets it
 * around each test. Failed lookups and bad fields are expected to leave a log entry and a null or
 * default value, and the tests check both sides. Where a test asserts an empty log, the entries of
 * its earlier steps count too unless it clears them.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/settings/AudioClipsScriptableObject.h"
#include "foundation/settings/DogSettings.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/settings/QuestSettings.h"
#include "foundation/settings/SettingsContainer.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

class SettingsTest : public Engine::EngineTest {
protected:
    // What an earlier test loaded would otherwise be handed out again, and the files of this test
    // would not be read.
    SettingsTest() { SettingsManager::Reset(); }
    ~SettingsTest() override {
        // The manager, the root and the cache are all static, so whatever this test changed is put
        // back before its folder is deleted.
        SettingsManager::Reset();
        Engine::Resources::SetRoot({});
        Engine::Resources::ClearCache();
        if (!assetRoot.empty()) std::filesystem::remove_all(assetRoot);
    }

    // Points the assets folder at a fresh folder holding only these files ("Settings/X" -> JSON text).
    void UseAssets(const std::map<std::string, std::string>& files) {
        // The test's name keeps the folders of different tests apart. A run with the same seed
        // gives the same path again, so leftovers are removed before the new files are written.
        assetRoot = std::filesystem::temp_directory_path() /
                    ("settings-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(assetRoot);
        std::filesystem::create_directories(assetRoot / "Settings");
        for (const auto& [path, text] : files) std::ofstream(assetRoot / (path + ".json")) << text;
        Engine::Resources::SetRoot(assetRoot);
        // Without this, an asset cached from the previous root could be returned in place of the
        // new file. Call UseAssets before the first access through SettingsManager, which keeps
        // what it has loaded.
        Engine::Resources::ClearCache();
    }

    bool LoggedError(const std::string& message) const { return logs.Contains(Engine::LogLevel::Error, message); }

    static std::shared_ptr<VehicleSettingsItem> Vehicle(std::string id, std::string prefab) {
        auto item = std::make_shared<VehicleSettingsItem>();
        item->id = std::move(id);
        item->deformablePrefab = std::move(prefab);
        return item;
    }

    static std::shared_ptr<Engine::Sprite> MakeSprite() {
        return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    }

    std::filesystem::path assetRoot;
};

TEST_F(SettingsTest, DogLevelsFollowTheExperienceTable) {
    DogSettings dogs;
    dogs.expTable = {0, 100, 300};
    // The level is the number of thresholds reached, but at least 1: 299 reaches 0 and 100 and
    // gives level 2, 300 reaches all three and gives 3, and -5 reaches none and still gives 1.
    const std::pair<int, int> levels[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {100000, 3}, {-5, 1}};
    for (auto [experience, level] : levels) EXPECT_EQ(dogs.GetLevel(experience), level) << experience;
    EXPECT_EQ(dogs.GetMaxLevel(), 3);
    // Level n needs the entry at index n - 1, so level 3 needs 300. Levels outside 1 to 3 answer 0
    // instead of reading beyond the table.
    const std::pair<int, int> required[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 100}, {3, 300}, {4, 0}};
    for (auto [level, experience] : required) EXPECT_EQ(dogs.GetRequiredExp(level), experience) << level;

    // With no table the level is still 1 although the highest level is 0, so callers cannot count
    // on the level staying within GetMaxLevel.
    DogSettings empty;
    for (int experience : {0, 50, 100000}) EXPECT_EQ(empty.GetLevel(experience), 1);
    EXPECT_EQ(empty.GetMaxLevel(), 0);
    EXPECT_EQ(empty.GetRequiredExp(1), 0);

    DogSettings highFirstStep;  // below the first threshold there is still level 1
    highFirstStep.expTable = {50, 100};
    EXPECT_EQ(highFirstStep.GetLevel(10), 1);
    // Against 50 and 100, an experience of 60 reaches one threshold and gives level 1, the same
    // level that 10 gets from the lower limit.
    EXPECT_EQ(highFirstStep.GetLevel(60), 1);
    EXPECT_EQ(highFirstStep.GetLevel(100), 2);
}

TEST_F(SettingsTest, DogEntriesAreFoundByIdAndKeepTheirFetchedBreed) {
    DogSettings dogs;
    // The repeated id is deliberate: a lookup has to return the entry at index 0 and not the one
    // at index 2.
    for (const char* id : {"husky", "pug", "husky"}) {
        dogs.dogs.push_back(std::make_shared<DogSettingsItem>());
        dogs.dogs.back()->id = id;
    }
    dogs.dogs[0]->breedID = 5006;
    EXPECT_EQ(dogs["husky"], dogs.dogs[0].get()) << "the first of two equal ids";
    EXPECT_EQ(dogs["pug"], dogs.dogs[1].get());
    EXPECT_EQ(dogs["Husky"], nullptr) << "ids compare exactly";
    EXPECT_EQ(dogs["cat"], nullptr);

    const DogSettingsItem& husky = *dogs.dogs[0];
    const std::string fetched = LocalizationManager::Instance().GetText(5006);
    // Without a text for this id, the two comparisons below could pass on empty strings.
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(husky.Breed(), fetched);
    // Changing the id after the first fetch has no effect, because the item keeps the text it
    // fetched, even when reached through a const reference.
    dogs.dogs[0]->breedID = 5007;
    EXPECT_EQ(husky.Breed(), fetched) << "fetched once, then reused";

    Engine::Resources::RegisterTemplate("Dogs/TestHusky",
                                        std::make_shared<Engine::Template>("Husky", [](Engine::GameObject&) {}));
    dogs.dogs[0]->prefab = "Dogs/TestHusky";
    EXPECT_EQ(husky.Prefab()->Name(), "Husky");
    // The pug was given no prefab path, so the lookup fails and the error names the dog by its id.
    EXPECT_EQ(dogs.dogs[1]->Prefab(), nullptr);
    EXPECT_TRUE(LoggedError("Dog 'pug': no template is registered at ''"));

    // Pins the values an item has when nothing was loaded into it; an asset that leaves a field
    // out falls back on these.
    const DogSettingsItem fresh;
    EXPECT_EQ(fresh.MinHealth(), 100.0f);
    EXPECT_EQ(fresh.MaxHealth(), 1000.0f);
    EXPECT_EQ(fresh.WalkSpeed(), 2.0f);
    EXPECT_EQ(fresh.RunSpeed(), 6.0f);
    EXPECT_EQ(fresh.MinScale(), 0.6f);
    EXPECT_EQ(fresh.MaxScale(), 1.2f);
    EXPECT_EQ(fresh.AttackRange(), 1.0f);
    EXPECT_EQ(fresh.MinDamage(), 50.0f);
    EXPECT_EQ(fresh.MaxDamage(), 100.0f);
    EXPECT_EQ(DogSettings().DeathPenalty(), 0.2f);
}

TEST_F(SettingsTest, VehicleLookupsPreferTheCategoryInsertedFirst) {
    VehicleSettings vehicles;
    vehicles.tanks = {Vehicle("heavy", "Vehicles/Tank")};
    // The id heavy is in both tank lists. A lookup by id alone gives the one from tanks, and the
    // AI version can only be reached by naming its category.
    vehicles.tanksAI = {Vehicle("heavy", "Vehicles/TankAI"), Vehicle("light", "Vehicles/LightAI")};
    vehicles.commonCars = {Vehicle("sedan", "Vehicles/Sedan")};
    auto plane = std::make_shared<AirplaneSettingsItem>();
    plane->id = "jet";
    plane->price = 900;
    vehicles.airplanes = {plane};

    // The category map is filled by Initialize, so until then even a list that has entries counts
    // as missing and logs an error.
    EXPECT_EQ(vehicles[VehicleCategory::Tank], nullptr) << "nothing before Initialize";
    EXPECT_TRUE(LoggedError("No items found for Vehicle Category Tank"));
    vehicles.Initialize();
    // Drops the error provoked above, so the empty log at the end speaks for the lookups alone.
    logs.Clear();

    ASSERT_NE(vehicles["heavy"], nullptr);
    EXPECT_EQ(vehicles["heavy"]->DeformablePrefab(), "Vehicles/Tank");
    EXPECT_EQ(vehicles.Get(VehicleCategory::TankAI, "heavy")->DeformablePrefab(), "Vehicles/TankAI");
    EXPECT_EQ(vehicles["light"]->DeformablePrefab(), "Vehicles/LightAI");
    EXPECT_EQ(vehicles.Get(VehicleCategory::Tank, "light"), nullptr);
    EXPECT_EQ(vehicles.Get(VehicleCategory::CommonCar, "nothing"), nullptr);
    EXPECT_EQ(vehicles["nothing"], nullptr);
    // Lookups return the base item. The price is read through the airplane type, and the cast also
    // proves that the stored object kept its own type.
    auto* found = dynamic_cast<const AirplaneSettingsItem*>(vehicles.Get(VehicleCategory::Airplane, "jet"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Price(), 900);
    ASSERT_NE(vehicles[VehicleCategory::TankAI], nullptr);
    EXPECT_EQ(vehicles[VehicleCategory::TankAI]->size(), 2u);
    // A category without vehicles is present with an empty list, which differs from the null given
    // for a category that is not in the map.
    EXPECT_TRUE(vehicles[VehicleCategory::Gyroboard]->empty());
    EXPECT_TRUE(logs.Entries().empty()) << "only a category missing from the map is an error";
}

TEST_F(SettingsTest, QuestLookupsReportWhatTheyCannotFind) {
    QuestSettings quests;
    auto quest = [](std::string id) {
        auto item = std::make_shared<QuestSettingsItem>();
        item->id = std::move(id);
        return item;
    };
    // The empty slot lies between the two races, so finding the first race does not touch it,
    // while looking for the docks has to pass over it and report index 1.
    quests.Quests = {quest("race"), nullptr, quest("race"), quest("docks")};

    EXPECT_EQ(quests["race"], quests.Quests[0].get());
    EXPECT_TRUE(logs.Entries().empty()) << "found before the empty slot";
    EXPECT_EQ(quests["docks"], quests.Quests[3].get());
    EXPECT_TRUE(LoggedError("Null Quest Settings found at index 1"));

    struct Case {
        std::string id;
        std::string error;
    };
    // An empty id and one in different case are both plain misses. Each search also runs past the
    // empty slot, so the log holds more than the message looked for here.
    for (const Case& c : {Case{"", "QuestID [] does not exist"}, Case{"Race", "QuestID [Race] does not exist"}}) {
        logs.Clear();
        EXPECT_EQ(quests[c.id], nullptr);
        EXPECT_TRUE(LoggedError(c.error)) << c.id;
    }
    logs.Clear();
    EXPECT_EQ(QuestSettings()["race"], nullptr);
    EXPECT_TRUE(LoggedError("QuestID [race] does not exist"));

    QuestSettingsItem limited;
    // Two titles, with the second one asked first, so that a check which only looked at the first
    // entry would fail.
    limited.UnsupportedGames = {GameTitle::Kelpit, GameTitle::Vasquine};
    EXPECT_FALSE(limited.IsGameSupported(GameTitle::Vasquine));
    EXPECT_FALSE(limited.IsGameSupported(GameTitle::Kelpit));
    EXPECT_TRUE(limited.IsGameSupported(GameTitle::Orvane));
    EXPECT_TRUE(QuestSettingsItem().IsGameSupported(GameTitle::Kelpit));
}

TEST_F(SettingsTest, VehicleIconsAnswerTheFirstEntryWithAPicture) {
    GameSettings settings;
    auto car = MakeSprite();
    auto otherCar = MakeSprite();
    auto tank = MakeSprite();
    // The first Car entry has no picture and must be skipped, not returned as null; of the two
    // that have one, the earlier wins.
    settings.VehicleIcons = {{VehicleType::Car, nullptr},
                             {VehicleType::Car, car},
                             {VehicleType::Tank, tank},
                             {VehicleType::Car, otherCar}};
    EXPECT_EQ(settings.GetVehicleIcon(VehicleType::Car), car);
    EXPECT_EQ(settings.GetVehicleIcon(VehicleType::Tank), tank);
    EXPECT_EQ(settings.GetVehicleIcon(VehicleType::Mech), nullptr);
    EXPECT_EQ(GameSettings().GetVehicleIcon(VehicleType::Car), nullptr);
}

TEST_F(SettingsTest, ContainersAndClipListsAnswerByTypeAndByDraw) {
    SettingsContainer container;
    auto firstDogs = std::make_shared<DogSettings>();
    // The quest settings come first, so the container has to pass over an entry of another type,
    // and of the two dog settings it must give the earlier.
    container.settings = {std::make_shared<QuestSettings>(), firstDogs, std::make_shared<DogSettings>()};
    EXPECT_EQ(container.GetSettings<DogSettings>(), firstDogs);
    EXPECT_EQ(container.GetSettings<VehicleSettings>(), nullptr);

    AudioClipsScriptableObject yells;
    EXPECT_EQ(yells.GetRandomClip(), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    for (const char* name : {"a", "b", "c"}) yells.clips.push_back(Engine::AudioClip::Create(name, 100, 1, 100));
    std::map<std::string, int> drawn;
    // An even draw gives each clip about 100 of the 300 turns, with a standard deviation of about
    // 8, so 50 or fewer by chance is very unlikely.
    for (int i = 0; i < 300; ++i) ++drawn[yells.GetRandomClip()->Name()];
    EXPECT_EQ(drawn.size(), 3u) << "every clip can be drawn";
    for (const auto& [name, count] : drawn) EXPECT_GT(count, 50) << name;
}

TEST_F(SettingsTest, TheShippedAssetsLoadWithoutErrors) {
    // No folder is set up here, so these loads read the real assets; a mistake in the shipped JSON
    // makes this test fail.
    EXPECT_EQ(SettingsManager::GameSettings().ControlMode, ControlMode::touch);
    const VehicleSettings& vehicles = SettingsManager::VehicleSettings();
    ASSERT_NE(vehicles[VehicleCategory::CommonCar], nullptr);
    // Walks the categories by number, which needs them to run from 0 to AirplaneAI without a gap.
    // A category added after AirplaneAI would not be visited.
    for (int category = 0; category <= static_cast<int>(VehicleCategory::AirplaneAI); ++category) {
        const auto* items = vehicles[static_cast<VehicleCategory>(category)];
        // Has to stop the test, since the next line follows the pointer.
        ASSERT_NE(items, nullptr);
        EXPECT_FALSE(items->empty()) << VehicleSettings::CategoryName(static_cast<VehicleCategory>(category));
    }
    for (const auto& plane : vehicles.airplanes) EXPECT_GT(plane->Price(), 0) << plane->ID();
    ASSERT_FALSE(SettingsManager::QuestSettings().Quests.empty());
    const std::string firstQuest = SettingsManager::QuestSettings().Quests[0]->ID();
    // Takes the id from the asset itself, so the test does not depend on which quests are shipped.
    EXPECT_NE(SettingsManager::QuestSettings()[firstQuest], nullptr);

    auto config = GameConfigScriptableObject::Load("Settings/GameConfig");
    EXPECT_NE(config->title, GameTitle::Unspecified);
    EXPECT_LE(config->minKillMoney, config->maxKillMoney);

    auto dogs = DogSettings::Load("Settings/DogSettings");
    EXPECT_NE((*dogs)[dogs->DefaultDogID()], nullptr) << "the free dog is in the catalogue";
    EXPECT_GT(dogs->GetMaxLevel(), 1);
    // Comes last so that it covers all the loads and lookups above it.
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(SettingsTest, TheDogCatalogueComesFromTheSceneContainerAndIsKeptOnceFound) {
    // Nothing in this world holds a container, so the answer is null with an error. The manager
    // must not keep that null, or the next world could not supply the catalogue.
    EXPECT_EQ(SettingsManager::DogSettings(), nullptr);
    EXPECT_TRUE(LoggedError("Service 'App::SettingsContainer' was not found."));

    // A new world is needed and not just a new object, because the service registry remembers a
    // miss for as long as its scene lasts.
    Engine::World other;  // a later scene with a container
    auto dogs = std::make_shared<DogSettings>();
    Engine::GameObject::Create("Settings")->AddComponent<SettingsContainer>()->settings = {dogs};
    EXPECT_EQ(SettingsManager::DogSettings(), dogs.get());

    // This world has no container either, so the pointer can only come from what the manager kept.
    // The local shared pointer keeps the catalogue alive for the comparison.
    Engine::World third;  // kept across scenes once found
    EXPECT_EQ(SettingsManager::DogSettings(), dogs.get());
}

TEST_F(SettingsTest, BrokenAssetsAreReportedByPathAndFieldAndKeepTheirDefaults) {
    // Each asset is valid JSON with wrong contents: unknown names, a number where an object or
    // text belongs, a fraction for an id, text for a price, and lists left out altogether.
    UseAssets({
        {"Settings/GameSettings", R"({"ControlMode": "joystick", "VehicleIcons": [{"Type": "Boat"}, 3]})"},
        {"Settings/QuestSettings", R"({"Quests": [{"id": "race", "Type": "Sometimes", "NameID": 1.5}]})"},
        {"Settings/VehicleSettings", R"({"commonCars": [{"id": "sedan", "deformablePrefab": 7}],
            "airplanes": [{"id": "jet", "deformablePrefab": "Vehicles/Jet", "name": "Jet", "price": "a lot",
                           "respawnPrice": 1, "repairPrice": 2}]})"},
    });
    const GameSettings& game = SettingsManager::GameSettings();
    EXPECT_EQ(game.ControlMode, ControlMode::touch);
    // Neither entry ends up in the list: the first has an unknown type, and the second is not an
    // object at all.
    EXPECT_TRUE(game.VehicleIcons.empty());
    const QuestSettingsItem* race = SettingsManager::QuestSettings()["race"];
    ASSERT_NE(race, nullptr) << "an entry with a bad field is kept with that field's default";
    EXPECT_EQ(race->Type, QuestType::Unrepeatable);
    const VehicleSettings& vehicles = SettingsManager::VehicleSettings();
    ASSERT_NE(vehicles["jet"], nullptr);
    // The static cast holds because the id jet occurs only under airplanes. The unreadable price
    // falls back to 0, while the repair price that comes after it is still read as 2.
    EXPECT_EQ(static_cast<const AirplaneSettingsItem*>(vehicles["jet"])->Price(), 0);
    EXPECT_EQ(static_cast<const AirplaneSettingsItem*>(vehicles["jet"])->RepairPrice(), 2);
    EXPECT_EQ(vehicles["sedan"]->DeformablePrefab(), "");

    // Messages give the asset's path and the field with its index, as in VehicleIcons[1], so that
    // the spot in the JSON can be found. They also tell a value replaced by its default from an
    // entry that was left out.
    const char* expected[] = {
        "'Settings/GameSettings': field 'ControlMode' is 'joystick', which is none of the names it takes; keeping "
        "the default",
        "'Settings/GameSettings': field 'VehicleIcons[0].Type' is 'Boat', which is none of the names it takes; "
        "keeping the default",
        "'Settings/GameSettings': field 'VehicleIcons[1]' should be an object but is number; leaving it out",
        "'Settings/QuestSettings': field 'Quests[0].Type' is 'Sometimes', which is none of the names it takes; "
        "keeping the default",
        "'Settings/QuestSettings': field 'Quests[0].DescriptionID' is missing; keeping the default",
        "'Settings/VehicleSettings': field 'sportCars' is missing; keeping the default",
        "'Settings/VehicleSettings': field 'airplanesAI' is missing; keeping the default",
    };
    for (const char* message : expected) EXPECT_TRUE(LoggedError(message)) << message;
    // True only if one and the same entry contains both parts. It is used where the test fixes the
    // asset and the field but leaves the rest of the wording open.
    auto mentions = [&](std::string_view a, std::string_view b) {
        for (const auto& entry : logs.Entries())
            if (entry.message.find(a) != std::string::npos && entry.message.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("'Settings/QuestSettings'", "'Quests[0].NameID'"));
    EXPECT_TRUE(mentions("'Settings/VehicleSettings'", "'commonCars[0].deformablePrefab'"));
    EXPECT_TRUE(mentions("'Settings/VehicleSettings'", "'airplanes[0].price'"));
}

TEST_F(SettingsTest, MissingOrUnreadableAssetsLeaveTheDefaults) {
    // The quest asset breaks off in the middle of its list, and the other two are not written, so
    // unreadable and missing files are both covered.
    UseAssets({{"Settings/QuestSettings", R"({"Quests": [)"}});
    EXPECT_EQ(SettingsManager::GameSettings().ControlMode, ControlMode::touch);
    EXPECT_TRUE(SettingsManager::QuestSettings().Quests.empty());
    // The category map is built even though nothing was loaded. Without that step the lookup would
    // give null, and asking for its size would crash.
    EXPECT_EQ(SettingsManager::VehicleSettings()[VehicleCategory::Tank]->size(), 0u) << "initialised even so";
    EXPECT_TRUE(LoggedError("'Settings/GameSettings': the settings asset is missing; using the defaults"));
    EXPECT_TRUE(LoggedError("'Settings/QuestSettings': the settings asset cannot be read; using the defaults"));
    EXPECT_TRUE(LoggedError("'Settings/VehicleSettings': the settings asset is missing; using the defaults"));

    // After the log is cleared, a second access that tried the files again would report them
    // again; an empty log shows that the defaults were kept.
    logs.Clear();
    SettingsManager::QuestSettings();
    SettingsManager::VehicleSettings();
    EXPECT_TRUE(logs.Entries().empty()) << "loaded once per run";
}

}  // namespace
}  // namespace App
