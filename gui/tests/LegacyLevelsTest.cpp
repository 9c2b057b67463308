/*
 * Drives a QuestsManager through its counters, level-ups, rewards and final screen, comparing
 * labels, flags and stored values. Loading a scene runs Build, which creates fresh objects, while
 * the key-value store carries over from one load to the next. A test therefore writes the store
 * and the title first and calls Enter afterwards, because the manager takes its starting state
 * from them. Notices and the end screen are timed, so they are checked just before and just after
 * they are due.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "gui/Pauser.h"
#include "gui/legacy/QuestsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Label.h"

namespace App::Levels {
namespace {

using Engine::Label;

// The level scene: the six labels, the notice, the end screen, the configuration, the save tree and the
// pause service, with text tables of the test's own that show each value plainly.
class QuestsManagerTest : public Engine::EngineTest {
protected:
    QuestsManagerTest() {
        // The process id and this counter give each fixture its own folder, so neither parallel
        // processes nor successive tests share files.
        static std::atomic<int> counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("ruvor-quests-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Texts");
        // The stream is a temporary that closes at the end of the statement, so the table is
        // complete on disk before the language is reloaded. The value replaces {0}: text 5000 with
        // 0/31 becomes "Coins 0/31".
        std::ofstream(root / "Texts" / "en.txt", std::ios::binary)
            << "5000 Coins {0}\n5001 Gangsters {0}\n5002 Cops {0}\n5003 Cars {0}\n5004 Bikes {0}\n"
               "5005 Vehicles {0}\n5016 Done: {0}\n5017 Level {0}\n";
        // The root has to point at the test's folder before the reload, or the reload would not
        // find these texts.
        Engine::Resources::SetRoot(root);
        LocalizationManager::Instance().ReloadLanguage();
        // Both scenes build the same objects, so a difference in behaviour between them comes from
        // the scene's name alone.
        world.Scenes().Register("Menu", [this](Engine::Scene&) { Build(); });
        world.Scenes().Register("Game", [this](Engine::Scene&) { Build(); });
    }
    ~QuestsManagerTest() override {
        // Time scale, resource root and language are global and would leak into the next test; a
        // finished game leaves the time scale at 0. The root is put back before the reload so that
        // the language no longer comes from the folder about to be deleted.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Resources::SetRoot({});
        LocalizationManager::Instance().ReloadLanguage();
        std::filesystem::remove_all(root);
    }

    void Build() {
        auto config = std::make_shared<GameConfigScriptableObject>();
        // The title is copied into the configuration here, so a test that needs another one must
        // set it before the scene loads.
        config->title = title;
        Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>()->SetGameConfig(config);
        Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
        Engine::GameObject::Create("Pauser")->AddComponent<Pauser>();
        Engine::GameObject* go = Engine::GameObject::Create("QuestsManager");
        // The manager is held inactive while its labels, notice and end screen are assigned. The
        // configuration, save tree and pauser already exist when it is activated.
        go->SetActive(false);
        quests = go->AddComponent<QuestsManager>();
        // Only the first entry spells out std::pair; the others take its type, which works because
        // the listed fields are all label references.
        for (auto [field, name] : {std::pair{&QuestsManager::coiny, "Coins"}, {&QuestsManager::Gangster, "Gang"},
                                   {&QuestsManager::streetCop, "Cops"}, {&QuestsManager::car, "Cars"},
                                   {&QuestsManager::bike, "Bikes"}, {&QuestsManager::vehicle, "Vehicles"}})
            quests.Get()->*field = Engine::GameObject::Create(name)->AddComponent<Label>();
        Engine::GameObject* notice = Engine::GameObject::Create("Notice");
        notice->AddComponent<Label>();
        quests->dalsiLevel = notice;
        Engine::GameObject* end = Engine::GameObject::Create("GameFinished");
        // Hidden from the start, so its active flag later tells whether the game has finished.
        end->SetActive(false);
        quests->konecHry = end;
        go->SetActive(true);
    }

    // Build points quests at the new manager during the load, and the frame after it lets the
    // manager start. A reference from an earlier call belongs to the earlier scene, so take a new
    // one after each load.
    QuestsManager& Enter(const char* scene = "Game") {
        world.Scenes().LoadScene(scene);
        Step();
        return *quests;
    }

    Engine::KeyValueStore& Store() { return world.Store(); }
    Label& Notice() { return *quests->dalsiLevel->GetComponent<Label>(); }
    std::string Shown(Engine::Ref<Label> QuestsManager::*label) { return (quests.Get()->*label)->Text(); }
    int Score() { return ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().score; }

    // Makes the store look like a run that has reached a level with the counts one short of their maxima.
    void StoreLevel(int completedLevels, int coins) {
        // The maxima double with each completed level, so the factor is a power of two. With 4
        // completed levels it is 16: cars get a maximum of 48 and a count of 47, bikes 32 and 31.
        int factor = 1 << completedLevels;
        Store().SetInt("coiny", coins);
        Store().SetInt("questCounter", completedLevels);
        for (auto [key, max] : {std::pair{"carN", 3}, {"bikeN", 2}, {"vehicN", 3}, {"gang", 3}, {"cop", 3}}) {
            Store().SetInt(std::string(key) + "Max", max * factor);
            Store().SetInt(key, max * factor - 1);
        }
    }

    // After StoreLevel a single add fills each counter, so this call completes a level. The cops
    // come last and are the ones that tip it over.
    void AddOneOfEach(QuestsManager& q) {
        q.pridateCar();
        q.pridateBike();
        q.pridateVehicle();
        q.pridateGang();
        q.pridateCop();
    }

    // The default is the title that pays no rewards, so the score stays out of the tests that do
    // not set another.
    GameTitle title = GameTitle::Kelpit;
    Engine::Ref<QuestsManager> quests;
    std::filesystem::path root;
};

TEST_F(QuestsManagerTest, FirstRunShowsEmptyCountersAndStoresTheFirstMaxima) {
    Enter();
    EXPECT_EQ(Shown(&QuestsManager::coiny), "Coins 0/31");
    EXPECT_EQ(Shown(&QuestsManager::car), "Cars 0/3");
    EXPECT_EQ(Shown(&QuestsManager::bike), "Bikes 0/2");
    EXPECT_EQ(Shown(&QuestsManager::vehicle), "Vehicles 0/3");
    EXPECT_EQ(Shown(&QuestsManager::Gangster), "Gangsters 0/3");
    EXPECT_EQ(Shown(&QuestsManager::streetCop), "Cops 0/3");
    EXPECT_FALSE(Notice().Enabled());
    // The presence of the key is checked apart from its value, because the coins are expected to
    // be 0 and that number alone might not show that anything was written.
    for (auto [key, value] : {std::pair{"coiny", 0}, {"carNMax", 3}, {"bikeNMax", 2}, {"vehicNMax", 3},
                              {"gangMax", 3}, {"copMax", 3}}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        EXPECT_EQ(Store().GetInt(key), value) << key;
    }
}

TEST_F(QuestsManagerTest, InTheMenuNothingIsReadShownOrStored) {
    // A stored count of 2 makes the check meaningful: if the menu read the store, carN would be 2
    // and not 0.
    Store().SetInt("carN", 2);
    QuestsManager& q = Enter("Menu");
    EXPECT_EQ(q.carN, 0);
    EXPECT_EQ(Shown(&QuestsManager::car), "");
    EXPECT_FALSE(Store().HasKey("coiny"));
    // In the game scene the manager switches the notice off when it starts; here it is still on,
    // so the manager has not touched it.
    EXPECT_TRUE(Notice().Enabled());
}

TEST_F(QuestsManagerTest, EachCounterCountsToItsMaximumAnnouncesItAndThenIgnoresAdds) {
    // Pointers to members let one loop drive five counters that share the same rules but have
    // separate methods, labels and flags.
    struct Case {
        void (QuestsManager::*add)();
        Engine::Ref<Label> QuestsManager::*label;
        const char* key;
        bool QuestsManager::*complete;
        int max;
        const char* full;
    };
    const Case cases[] = {
        {&QuestsManager::pridateCar, &QuestsManager::car, "carN", &QuestsManager::carNBool, 3, "Cars 3/3"},
        {&QuestsManager::pridateBike, &QuestsManager::bike, "bikeN", &QuestsManager::bikeNBool, 2, "Bikes 2/2"},
        {&QuestsManager::pridateVehicle, &QuestsManager::vehicle, "vehicN", &QuestsManager::vehicNBool, 3,
         "Vehicles 3/3"},
        {&QuestsManager::pridateGang, &QuestsManager::Gangster, "gang", &QuestsManager::gangBool, 3,
         "Gangsters 3/3"},
        {&QuestsManager::pridateCop, &QuestsManager::streetCop, "cop", &QuestsManager::copBool, 3, "Cops 3/3"},
    };
    QuestsManager& q = Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Stops one short of the maximum: with a maximum of 3 this makes two adds and the store
        // holds 2.
        for (int i = 1; i < c.max; ++i) (q.*c.add)();
        EXPECT_EQ(Store().GetInt(c.key), c.max - 1);
        EXPECT_FALSE(q.*c.complete);
        EXPECT_FALSE(Notice().Enabled());

        (q.*c.add)();
        EXPECT_TRUE(q.*c.complete);
        EXPECT_EQ(Shown(c.label), c.full);
        EXPECT_TRUE(Notice().Enabled());
        // The notice puts the whole label text into its own {0}, which gives "Done: Cars 3/3".
        EXPECT_EQ(Notice().Text(), std::string("Done: ") + c.full);
        (q.*c.add)();
        EXPECT_EQ(Store().GetInt(c.key), c.max);
        // This also holds for the last counter, although it completes the level: the maxima double
        // in a later frame, and no frame has run since the add.
        EXPECT_EQ(Shown(c.label), c.full);
        // The fifth counter completes the level, whose own notice then takes over, so the 2 s rule
        // is not checked for it. The loop variable is a reference, which is why comparing
        // addresses identifies the entry.
        if (&c != &cases[4]) {
            StepSeconds(2.0f);
            EXPECT_FALSE(Notice().Enabled()) << "the notice goes 2 s later";
        }
    }
}

TEST_F(QuestsManagerTest, TheLastCounterCompletesTheLevelAndDoublesTheMaxima) {
    // Cars start at 2 of 3 and bikes at 1 of 2, so one add each brings them to 3/3 and 2/2. The
    // level-up keeps the counts and doubles the maxima, giving 3/6 and 2/4.
    StoreLevel(0, 0);
    QuestsManager& q = Enter();
    AddOneOfEach(q);
    Step();
    EXPECT_EQ(Shown(&QuestsManager::car), "Cars 3/6");
    EXPECT_EQ(Shown(&QuestsManager::bike), "Bikes 2/4");
    EXPECT_FALSE(q.carNBool || q.bikeNBool || q.vehicNBool || q.gangBool || q.copBool);
    for (auto [key, max] : {std::pair{"carNMax", 6}, {"bikeNMax", 4}, {"vehicNMax", 6}, {"gangMax", 6},
                            {"copMax", 6}})
        EXPECT_EQ(Store().GetInt(key), max) << key;
    EXPECT_EQ(Shown(&QuestsManager::coiny), "Coins 0/31") << "the coin maximum stays";

    // The level notice is up 2 s after the level-up. It is still there 3.9 s after this check and
    // gone at 4.1 s, so it stays for about 4 s.
    StepSeconds(2.0f);
    EXPECT_TRUE(Notice().Enabled());
    EXPECT_EQ(Notice().Text(), "Level 1");
    EXPECT_EQ(Store().GetInt("questCounter"), 1);
    StepSeconds(3.9f);
    EXPECT_TRUE(Notice().Enabled()) << "the last counter's 2 s hide was cancelled";
    StepSeconds(0.2f);
    EXPECT_FALSE(Notice().Enabled());

    // Counting goes on against the doubled maxima.
    q.pridateCar();
    EXPECT_EQ(Shown(&QuestsManager::car), "Cars 4/6");
}

TEST_F(QuestsManagerTest, AStartWorksOutTheFlagsFromTheStore) {
    StoreLevel(0, 5);
    // Raises the cars from the 2 that StoreLevel wrote to their maximum of 3, while the bikes stay
    // at 1 of 2. Only the first flag should come out true.
    Store().SetInt("carN", 3);
    QuestsManager& q = Enter();
    EXPECT_TRUE(q.carNBool);
    EXPECT_FALSE(q.bikeNBool);
    EXPECT_EQ(Shown(&QuestsManager::coiny), "Coins 5/31");
    EXPECT_EQ(Shown(&QuestsManager::car), "Cars 3/3");
    q.pridateCar();
    EXPECT_FALSE(Notice().Enabled()) << "a counter complete before the start is not announced again";
}

TEST_F(QuestsManagerTest, CoinsStopAtThirtyOneInTheLabelAndTheStore) {
    QuestsManager& q = Enter();
    // 30 coins leave the counter one short. The next three would make 33, but the count must stop
    // at 31.
    for (int i = 0; i < 30; ++i) q.ProccessCoin();
    EXPECT_FALSE(q.coinyyBool);
    for (int i = 0; i < 3; ++i) q.ProccessCoin();
    EXPECT_TRUE(q.coinyyBool);
    EXPECT_EQ(q.coinyy, 31);
    EXPECT_EQ(Store().GetInt("coiny"), 31);
    EXPECT_EQ(Shown(&QuestsManager::coiny), "Coins 31/31");
}

TEST_F(QuestsManagerTest, ACompletedCounterPaysOneOfFourRewardsInOneTitleOnly) {
    for (GameTitle t : {GameTitle::Orvane, GameTitle::Kelpit}) {
        SCOPED_TRACE(ToString(t));
        title = t;
        // The first pass leaves the car counter full in the store, and a full counter ignores adds
        // and would pay nothing. With the counts back at 0, three adds complete the cars again,
        // since their stored maximum is still 3.
        for (const char* key : {"carN", "bikeN", "vehicN", "gang", "cop", "questCounter"}) Store().SetInt(key, 0);
        QuestsManager& q = Enter();
        // The score survives scene loads, so the second title may start with the first one's
        // reward; the difference isolates what this pass pays.
        int before = Score();
        for (int i = 0; i < 3; ++i) q.pridateCar();
        int reward = Score() - before;
        if (t == GameTitle::Orvane) {
            // Which of the four amounts is paid is not fixed, so any of them is accepted.
            EXPECT_TRUE(reward == 100 || reward == 150 || reward == 200 || reward == 250) << reward;
            // Saved: a new scene reads it back.
            world.Scenes().LoadScene("Game");
            Step();
            EXPECT_EQ(Score(), before + reward);
        } else {
            EXPECT_EQ(reward, 0);
        }
    }
}

TEST_F(QuestsManagerTest, AfterTheFifthLevelTheGameFinishesOnceTheCoinsAreComplete) {
    // Four completed levels and 30 coins: one more of each thing ends the fifth level, and one
    // more coin reaches 31. The two conditions for the end can then be met one at a time.
    StoreLevel(4, 30);
    QuestsManager& q = Enter();
    EXPECT_EQ(Shown(&QuestsManager::car), "Cars 47/48");
    AddOneOfEach(q);
    // 3 s is longer than the 2 s the end screen takes to appear, so its absence here is not just a
    // delay.
    StepSeconds(3.0f);
    EXPECT_FALSE(q.konec) << "the coins are not complete yet";
    EXPECT_FALSE(q.konecHry->ActiveSelf());
    EXPECT_EQ(Store().GetInt("carNMax"), 48) << "no level-up after the fifth";

    q.ProccessCoin();
    Step();
    EXPECT_TRUE(q.konec);
    // The flag is set within a frame of the last coin, while the screen follows 2 s later: hidden
    // at 1.9 s and shown at 2.1 s. By then game time is stopped as well.
    StepSeconds(1.9f);
    EXPECT_FALSE(q.konecHry->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(q.konecHry->ActiveSelf());
    EXPECT_TRUE(ServiceLocator::Get<Pauser>()->endGame);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace App::Levels
