/*
 * Checks that CheckAppContainer replaces the scene's configuration with the one listed for the
 * running application, and that readers get the replaced one however early they ask.
 * Configurations are told apart by title alone. The save tree takes its root key from the title,
 * so the tests save a score and look at which root it landed under. The application identifier and
 * the settings are shared beyond a single scene, so the fixture sets them up and puts them back.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/CheckAppContainer.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/SettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

std::shared_ptr<GameConfigScriptableObject> Config(GameTitle title) {
    auto config = std::make_shared<GameConfigScriptableObject>();
    config->title = title;
    return config;
}

// Must stay equal to ConfigTest::RunningApp. If they differed, the check would match nothing and
// the scene's title would remain.
constexpr const char* ConfigTestApp = "com.ruvor.city.brambel";

// The scene's configuration says Orvane; the running application's entry says Brambel.
void AddCheck(Engine::GameObject& object) {
    auto* check = object.AddComponent<CheckAppContainer>();
    // Identifiers and configurations are paired by index: entry 2 matches, so containers[2],
    // Brambel, is chosen. Index 2 can be written directly because a new component starts with
    // eight entries.
    check->appId[2] = ConfigTestApp;
    check->containers = {Config(GameTitle::Tessork), Config(GameTitle::Corvalt), Config(GameTitle::Brambel)};
}
void AddConfig(Engine::GameObject& object) {
    object.AddComponent<ConfigContainer>()->SetGameConfig(Config(GameTitle::Orvane));
}

class ConfigTest : public Engine::EngineTest {
protected:
    static constexpr const char* RunningApp = "com.ruvor.city.brambel";

    ConfigTest() {
        SettingsManager::Reset();
        Engine::SystemInfo::SetApplicationIdentifier(RunningApp);
    }
    ~ConfigTest() override {
        // The identifier outlives the test's world, so it is put back for the tests that follow.
        Engine::SystemInfo::ResetToDefaults();
        SettingsManager::Reset();
    }

    // A scene of its own for each case, with the fixture's clocks.
    static std::unique_ptr<Engine::World> NewScene() {
        auto scene = std::make_unique<Engine::World>();
        // A store for each scene keeps a score saved in one case from being found by ScoreRoot in
        // the next.
        scene->SetStore(std::make_unique<Engine::MemoryKeyValueStore>());
        return scene;
    }

    // Where a saved score landed.
    static std::string ScoreRoot() {
        // The plain root is tried first, so a score that also landed there is reported as
        // "SaveRoot" and fails the tests that expect the Brambel root.
        for (const char* root : {"SaveRoot", "SaveRootBrambel"}) {
            if (Engine::Store().HasKey(std::string(root) + ">playerSave|Param:score")) return root;
        }
        return "nowhere";
    }
};

TEST_F(ConfigTest, TheRunningApplicationsEntryReplacesTheScenesConfiguration) {
    struct Case {
        const char* name;
        std::vector<std::string> appIds;
        std::size_t containerCount;
        GameTitle expected;
        bool error;
    };
    // The second field is searched for the running identifier, and the index of the match picks
    // the configuration. In "the last match wins" indexes 0 and 2 match and titles[2] is Brambel.
    // With only two configurations, index 2 has none: an error is logged and the choice from index
    // 0, Unspecified, stays.
    const Case cases[] = {
        {"one match", {"other", RunningApp}, 2, GameTitle::Kelpit, false},
        {"the last match wins", {RunningApp, "other", RunningApp}, 3, GameTitle::Brambel, false},
        {"no match keeps the scene's", {"other", "", "com.ruvor"}, 3, GameTitle::Orvane, false},
        {"a match without a configuration", {"other", RunningApp}, 1, GameTitle::Orvane, true},
        {"the first match when a later one lacks its configuration", {RunningApp, "x", RunningApp}, 2,
         GameTitle::Unspecified, true},
        {"a new component's empty entries", std::vector<std::string>(8), 8, GameTitle::Orvane, false},
    };
    // Position i holds the title given to container i, so the resulting title shows which index
    // was chosen. A case may ask for at most eight containers, the length of this array.
    const GameTitle titles[] = {GameTitle::Unspecified, GameTitle::Kelpit, GameTitle::Brambel, GameTitle::Tessork,
                                GameTitle::Luminelle,   GameTitle::Vasquine, GameTitle::Corvalt, GameTitle::Pellamor};
    for (const Case& c : cases) {
        logs.Clear();
        auto* object = Engine::GameObject::Create("Config");
        auto* container = object->AddComponent<ConfigContainer>();
        container->SetGameConfig(Config(GameTitle::Orvane));
        auto* check = object->AddComponent<CheckAppContainer>();
        check->appId = c.appIds;
        for (std::size_t i = 0; i < c.containerCount; ++i) check->containers.push_back(Config(titles[i]));
        check->Apply();  // the settings above were made after its creation step
        EXPECT_EQ(container->GameConfig()->title, c.expected) << c.name;
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), c.error ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(CheckAppContainer().appId, std::vector<std::string>(8));
}

TEST_F(ConfigTest, TheCheckRunsOnceAtTheFirstReadOrAtItsFirstStep) {
    auto* read = Engine::GameObject::Create("Read");
    AddConfig(*read);
    AddCheck(*read);
    auto* container = read->GetComponent<ConfigContainer>();
    // This read comes before any step and already makes the check run. The step further down must
    // not run it again, or Pellamor would be replaced by Brambel.
    EXPECT_EQ(container->GameConfig()->title, GameTitle::Brambel);
    container->SetGameConfig(Config(GameTitle::Pellamor));
    Step();
    EXPECT_EQ(container->GameConfig()->title, GameTitle::Pellamor) << "a configuration set after the check stays";

    auto* stepped = Engine::GameObject::Create("Stepped");
    // The check is added before its container here, so it cannot rely on finding the container at
    // its own creation.
    AddCheck(*stepped);
    AddConfig(*stepped);
    Step();
    // If the check waited for the read below, it would find no matching identifier and leave
    // Orvane in place.
    stepped->GetComponent<CheckAppContainer>()->appId[2].clear();  // too late to matter
    EXPECT_EQ(stepped->GetComponent<ConfigContainer>()->GameConfig()->title, GameTitle::Brambel);

    logs.Clear();
    AddCheck(*Engine::GameObject::Create("Lonely"));
    Step();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "CheckAppContainer on 'Lonely' has no ConfigContainer beside it to configure"));
}

// However the scene orders its objects and components, the save tree reads the title the check chose.
TEST_F(ConfigTest, NoCreationOrderLetsTheSaveTreeReadTheReplacedTitle) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    auto saveObject = [] { return Engine::GameObject::Create("Save")->AddComponent<SaveSystem::SaveEntities>(); };
    auto configObject = [](bool checkFirst) {
        // Both components are built inside one template, as a loaded scene would bring them, and
        // checkFirst flips their order.
        Engine::Template config("Config", [checkFirst](Engine::GameObject& root) {
            if (checkFirst) AddCheck(root);
            AddConfig(root);
            if (!checkFirst) AddCheck(root);
        });
        Engine::Instantiate(config);
    };
    const Case cases[] = {
        {"save tree made first", [&] { saveObject(); configObject(false); }},
        {"check before its container", [&] { saveObject(); configObject(true); }},
        {"save tree made last", [&] { configObject(true); saveObject(); }},
    };
    for (const Case& c : cases) {
        auto scene = NewScene();
        // A capture for each case, so an error in one is not counted against the others.
        Engine::LogCapture sceneLogs;
        c.build();
        scene->Step(FrameDelta);  // the objects' first steps; nobody asked for the tree before
        auto* save = ServiceLocator::Get<SaveSystem::SaveEntities>();
        ASSERT_NE(save, nullptr) << c.name;
        EXPECT_TRUE(save->Initialized()) << c.name;
        // Saving writes the score under the root key the tree settled on, which makes the title it
        // read visible in the store.
        save->PlayerSave().Save(false);
        EXPECT_EQ(ScoreRoot(), "SaveRootBrambel") << c.name;
        EXPECT_EQ(sceneLogs.Count(Engine::LogLevel::Error), 0u) << c.name;
    }
}

// A reader that runs before the check's own step, or asks during the scene's creation.
TEST_F(ConfigTest, AReaderAheadOfTheChecksStepStillGetsTheReplacedTitle) {
    struct EarlyReader : Engine::Behaviour {
        // One below the check's own order, so this Start runs ahead of the check within the same
        // frame.
        int ExecutionOrder() const override { return CheckAppContainer::Order - 1; }
        void Start() override { ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().Save(false); }
    };
    for (bool duringCreation : {false, true}) {
        auto scene = NewScene();
        // The save tree is created before any configuration exists, so it must not settle on a
        // title at that point.
        auto* save = Engine::GameObject::Create("Save")->AddComponent<SaveSystem::SaveEntities>();
        if (!duringCreation) Engine::GameObject::Create("Reader")->AddComponent<EarlyReader>();
        auto* config = Engine::GameObject::Create("Config");
        AddConfig(*config);
        config->AddComponent<CheckAppContainer>();
        auto* check = config->GetComponent<CheckAppContainer>();
        check->appId[0] = RunningApp;
        check->containers = {Config(GameTitle::Brambel)};
        // In this variant the tree is used before any step has run; in the other variant
        // EarlyReader uses it during the step below. Both must end under the Brambel root.
        if (duringCreation) save->PlayerSave().Save(false);
        scene->Step(FrameDelta);
        EXPECT_EQ(ScoreRoot(), "SaveRootBrambel") << (duringCreation ? "during creation" : "early step");
    }
}

}  // namespace
}  // namespace App
