/*
 * Runs the first, menu and game scenes in a test engine and checks when each switches to the next
 * and what is logged, played and stored on the way. The fixture registers a builder per scene;
 * loading a scene by name runs its builder, which leaves raw pointers to the new components in the
 * fixture. Tests then advance game time in steps and compare the moment of a scene change with the
 * sum of the waits. Store and log entries outlive a single case of a loop, so the loops clear them
 * where the next case depends on it.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/levels/LoadProgress.h"
#include "foundation/levels/Loading.h"
#include "foundation/levels/LoadingSceneWait.h"
#include "foundation/levels/MainMenu.h"
#include "foundation/levels/SceneLoadManager.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/IInterstitialAds.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/rendering/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"

namespace App {
namespace {

using Levels::SceneLoadManager;

constexpr const char* GameScene = SceneLoadManager::GameScene;
// The held load reaches 0.9 within a few frames; these cover them.
constexpr float LoadFrames = 0.1f;

// Stands in for the ad manager on the music object and counts the interstitials asked for.
class CountingAds : public Engine::Behaviour, public IInterstitialAds {
public:
    void Reklam() override { ++asked; }
    int asked = 0;
};

// The order matters: the first clip is the one heard during loading, the second the one at its
// end. 22050 * 10 samples at 22050 Hz last 10 s.
std::vector<std::shared_ptr<Engine::AudioClip>> Clips() {
    // Long enough to be still playing when a test looks.
    return {Engine::AudioClip::Create("Tick", 22050 * 10, 1, 22050),
            Engine::AudioClip::Create("Done", 22050 * 10, 1, 22050)};
}

Engine::KitProgressBar* MakeBar() { return Engine::GameObject::Create("Bar")->AddComponent<Engine::KitProgressBar>(); }

SceneLoadManager* MakeLoader() {
    auto* config = Engine::GameObject::Create("GameConfig")->AddComponent<ConfigContainer>();
    config->SetGameConfig(GameConfigScriptableObject::Load("Settings/GameConfig"));
    Engine::GameObject::Create("SaveEntities")->AddComponent<SaveSystem::SaveEntities>();
    Engine::KitProgressBar* bar = MakeBar();
    // The bar starts hidden, so a test can see that starting a load shows it.
    bar->GameObject().SetActive(false);
    Engine::GameObject* go = Engine::GameObject::Create("SceneLoadManager");
    go->AddComponent<Engine::AudioSource>();
    auto* loader = go->AddComponent<SceneLoadManager>();
    loader->loadingUI = bar;
    loader->soundForLoading = Clips();
    return loader;
}

// The build list of the game with small stand-ins for its scenes: the first scene with the kit's camera, a
// bar and the loader, and the menu and game scenes with a scene loader each. The menu can carry a cover.
class SceneFlowTest : public Engine::EngineTest {
protected:
    SceneFlowTest() {
        // Tags are declared before a builder can set one. The builders are only stored here and
        // run at each load of their scene; menuCover is read at that time, so a test must set it
        // before loading.
        Tags::DeclareAll();
        world.Scenes().Register("Loading", [this](Engine::Scene&) { BuildLoading(); });
        world.Scenes().Register(SceneLoadManager::MenuScene, [this](Engine::Scene&) {
            menuLoader = MakeLoader();
            if (menuCover) Engine::GameObject::Create("Cover")->AddComponent<LoadingSceneWait>();
        });
        world.Scenes().Register(GameScene, [this](Engine::Scene&) { gameLoader = MakeLoader(); });
    }

    void BuildLoading() {
        Engine::GameObject* camera = Engine::GameObject::Create("UICamera");
        camera->SetTag(Tags::UICamera);
        kitCamera = camera->AddComponent<Engine::UICamera>();
        bar = MakeBar();
        Engine::GameObject* go = Engine::GameObject::Create("Loading");
        // The object stays inactive while its component gets the bar and the sounds, so both are
        // in place when it goes active.
        go->SetActive(false);
        go->AddComponent<Engine::AudioSource>();
        loading = go->AddComponent<Loading>();
        loading->loadingUI = bar;
        loading->soundForLoading = Clips();
        go->SetActive(true);
    }

    std::string ActiveScene() { return world.Scenes().ActiveScene().Name(); }
    Engine::KeyValueStore& Store() { return world.Store(); }

    // Steps until the condition holds and returns the game time then; fails after the limit.
    float TimeWhen(const std::function<bool()>& condition, float limitSeconds) {
        const float limit = Engine::Time::GameTime() + limitSeconds;
        while (!condition()) {
            if (Engine::Time::GameTime() > limit) {
                ADD_FAILURE() << "not reached within " << limitSeconds << " s";
                // The failure does not stop the test; the caller goes on with -1 as the time.
                return -1.0f;
            }
            Step();
        }
        return Engine::Time::GameTime();
    }
    float TimeWhenSceneIs(const std::string& name, float limitSeconds) {
        return TimeWhen([&] { return ActiveScene() == name; }, limitSeconds);
    }

    bool menuCover = false;
    // These point to what the matching builder made last and are replaced when it runs again. A
    // switch to another scene destroys the objects unless they are kept with DontDestroyOnLoad, so
    // they must not be used after it.
    Engine::UICamera* kitCamera = nullptr;
    Engine::KitProgressBar* bar = nullptr;
    Loading* loading = nullptr;
    SceneLoadManager* menuLoader = nullptr;
    SceneLoadManager* gameLoader = nullptr;
};

// 0.125 and 0.375 are exact in binary and so true halves: 12.5 goes to the even 12 and 37.5 to the
// even 38. The other values go to the nearest hundredth, as 0.899 to 0.9.
TEST(LoadProgressTest, RoundsToTwoDecimalsWithHalvesToEven) {
    const struct {
        float progress;
        double shown;
    } cases[] = {{0.0f, 0.0}, {0.125f, 0.12}, {0.375f, 0.38}, {0.3f, 0.3}, {0.604f, 0.6}, {0.899f, 0.9}, {0.9f, 0.9}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Levels::RoundProgress(c.progress), c.shown) << c.progress;
}

TEST_F(SceneFlowTest, OnlyAStoredOneLetsTheFirstSceneSkipTheConsentGate) {
    const struct {
        std::optional<int> stored;
        bool gate;
    } cases[] = {{std::nullopt, true}, {0, true}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        Store().DeleteAll();
        if (c.stored) Store().SetInt(Loading::ConsentKey, *c.stored);
        world.Scenes().LoadScene("Loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(kitCamera->Enabled(), !c.gate);
        EXPECT_EQ(loading->IsInvoking("ConsentTimedOut"), c.gate);
        // Without a gate the load starts after 3 s, so 3.1 s finds it under way. With one it has
        // not begun, as the 30 s are still running.
        StepSeconds(3.0f + LoadFrames);
        EXPECT_EQ(loading->nacitani, !c.gate);
    }
}

// The gate goes down by the accept control or 30 s later, and the menu follows 3 s + the load + 2 s + 1 s +
// 1 s later. Only the accept stores the consent: after a time-out the next start asks again.
TEST_F(SceneFlowTest, TheConsentGateOpensOnAcceptOrAfterThirtySecondsAndOnlyTheAcceptIsKept) {
    const struct {
        const char* name;
        std::optional<float> acceptAt;
        float opensAt;
    } cases[] = {{"timer", std::nullopt, 30.0f}, {"accept", 5.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        world.Scenes().LoadScene("Loading");
        std::vector<bool> answers;
        loading->ConsentAnswered.Add([&answers](bool accepted) { answers.push_back(accepted); });
        const float start = Engine::Time::GameTime();
        // Stops 0.1 s short of the opening, and the 0.2 s below carry the clock past it: 29.9 s,
        // then 30.1 s for the timer. The accept is therefore made at 4.9 s, which the tolerance of
        // the menu check absorbs.
        StepSeconds(c.opensAt - 0.1f);
        EXPECT_FALSE(kitCamera->Enabled());
        EXPECT_TRUE(answers.empty());
        if (c.acceptAt) loading->Methods().Call(*loading, "ContensContinue", {});
        StepSeconds(0.2f);
        EXPECT_TRUE(kitCamera->Enabled());
        EXPECT_EQ(answers, std::vector<bool>{c.acceptAt.has_value()});
        EXPECT_EQ(Store().HasKey(Loading::ConsentKey), c.acceptAt.has_value());
        // The accept has to cancel the time-out, which would otherwise still be pending here,
        // about 25 s before it is due.
        EXPECT_FALSE(loading->IsInvoking("ConsentTimedOut"));
        EXPECT_FALSE(loading->nacitani);

        const float menuAt = TimeWhenSceneIs(SceneLoadManager::MenuScene, 40.0f) - start;
        // The 4 s are the 2 + 1 + 1 after the load, so the menu comes at about 37 s for the timer
        // and 12 s for the accept.
        EXPECT_NEAR(menuAt, c.opensAt + 3.0f + 4.0f, 0.2f);

        // This runs the builder again, so loading now points to a new component that meets the
        // stored consent afresh.
        world.Scenes().LoadScene("Loading");
        EXPECT_EQ(loading->GateUp(), !c.acceptAt.has_value()) << "the next start";
    }
}

TEST_F(SceneFlowTest, TheFirstSceneHoldsItsBarAtTheHeldProgressAndPlaysTheTickOnlyOnceLoading) {
    Store().SetInt(Loading::ConsentKey, 1);
    world.Scenes().LoadScene("Loading");
    auto* audio = loading->GetComponent<Engine::AudioSource>();
    // Nothing loads during the first 3 s, so this call must stay silent; the same call after them
    // plays the clip.
    loading->ProgressSoundLoading();
    EXPECT_TRUE(audio->OneShots().empty());

    std::vector<float> shown;
    bar->OnChange.Add([&](float value) { shown.push_back(value); });
    StepSeconds(3.0f + LoadFrames);
    ASSERT_TRUE(loading->nacitani);
    loading->ProgressSoundLoading();
    ASSERT_EQ(audio->OneShots().size(), 1u);
    EXPECT_EQ(audio->OneShots().front().clip->Name(), "Tick");

    // The clock is now at 6.6 s: the load is done but held, and the switch is due at about 7 s.
    // The bar and the component are checked here because the switch destroys them; 0.6 s more
    // leads to 7.2 s.
    StepSeconds(3.5f);
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(loading->done);
    EXPECT_FALSE(loading->asyncOperation->AllowSceneActivation());
    EXPECT_EQ(shown, (std::vector<float>{0.3f, 0.6f, 0.9f}));
    EXPECT_FLOAT_EQ(bar->Value(), 0.9f);
    StepSeconds(0.6f);
    EXPECT_EQ(ActiveScene(), SceneLoadManager::MenuScene);
}

// WithoutAdManager has the tagged object but not the component, and is the one choice that logs an
// error; with None there is no object and no error.
enum class Music { None, WithAdManager, WithoutAdManager };

// From the menu: 1 s, then on devices under 1100 MB the ad step and 2 s; from the game no wait. The new
// scene activates 4 s after the held load reached 0.89.
TEST_F(SceneFlowTest, TheSceneLoaderWaitsForTheAdStepOnlyWhenLeavingTheMenuOnASmallDevice) {
    // 1100 MB is the boundary and already counts as large enough, so only the 1 s wait remains.
    // The 2 s after the ad step pass even when there is nobody to ask for an ad, hence 3.0 in the
    // first three rows.
    const struct {
        const char* name;
        const char* from;
        float memoryRam;
        Music music;
        float loadStartsAfter;
    } cases[] = {
        {"menu, 1024 MB", SceneLoadManager::MenuScene, 1024.0f, Music::WithAdManager, 3.0f},
        {"menu, 1024 MB, no music object", SceneLoadManager::MenuScene, 1024.0f, Music::None, 3.0f},
        {"menu, 1024 MB, no ad manager", SceneLoadManager::MenuScene, 1024.0f, Music::WithoutAdManager, 3.0f},
        {"menu, 1100 MB", SceneLoadManager::MenuScene, 1100.0f, Music::WithAdManager, 1.0f},
        {"game, 1024 MB", GameScene, 1024.0f, Music::WithAdManager, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The music object survives scene loads, so the one from the case before is removed at
        // once; left alive, it could be the one the new loader finds.
        for (Engine::GameObject* old : Engine::FindGameObjectsWithTag(Tags::MusicPlayer))
            Engine::DestroyImmediate(old);
        CountingAds* ads = nullptr;
        if (c.music != Music::None) {
            Engine::GameObject* music = Engine::GameObject::Create("MusicPlayer");
            music->SetTag(Tags::MusicPlayer);
            if (c.music == Music::WithAdManager) ads = music->AddComponent<CountingAds>();
            Engine::DontDestroyOnLoad(music);
        }
        world.Scenes().LoadScene(c.from);
        Step();
        const bool fromMenu = std::string(c.from) == SceneLoadManager::MenuScene;
        SceneLoadManager* loader = fromMenu ? menuLoader : gameLoader;
        EXPECT_EQ(loader->reklama.Get() != nullptr, c.music == Music::WithAdManager);
        EXPECT_EQ(logs.Contains(Engine::LogLevel::Error,
                                "Component 'App::IInterstitialAds' not found on game object with name 'MusicPlayer'."),
                  c.music == Music::WithoutAdManager);
        // An error left from this case would fail the next one, which expects none.
        logs.Clear();
        // Set before the load call, so the outcome does not depend on the memory of the machine
        // running the test.
        loader->settingsSave->memoryRam = c.memoryRam;

        const float start = Engine::Time::GameTime();
        if (fromMenu)
            loader->LoadGame();
        else
            loader->LoadMainMenu();
        EXPECT_TRUE(loader->loadingUI->GameObject().ActiveSelf());
        // The bar stays at 0 through the waits, so its first value above 0 marks the start of the
        // load.
        const float loadingAt = TimeWhen([&] { return loader->loadingUI->Value() > 0.0f; }, 5.0f) - start;
        EXPECT_NEAR(loadingAt, c.loadStartsAfter, 0.1f);
        EXPECT_LE(loader->b, 0.9);
        const float switchedAt = TimeWhenSceneIs(fromMenu ? GameScene : SceneLoadManager::MenuScene, 10.0f) - start;
        // Leaving the menu takes 3 + 4 = 7 s at 1024 MB and 1 + 4 = 5 s at 1100 MB; leaving the
        // game takes 0 + 4 = 4 s.
        EXPECT_NEAR(switchedAt, c.loadStartsAfter + 4.0f, 0.15f);
        const bool adStep = fromMenu && c.memoryRam < 1100.0f;
        if (ads) { EXPECT_EQ(ads->asked, adStep ? 1 : 0); }
    }
}

TEST_F(SceneFlowTest, ASceneLoaderKeptAcrossTheLoadLogsItsEndAndPlaysTheDoneSound) {
    world.Scenes().LoadScene(SceneLoadManager::MenuScene);
    // Without this the loader would go with the menu scene and never reach the steps after the
    // switch. The game scene's builder sets gameLoader, so menuLoader still points to the kept
    // one.
    Engine::DontDestroyOnLoad(&menuLoader->GameObject());
    Step();
    menuLoader->LoadGame();
    TimeWhenSceneIs(GameScene, 10.0f);
    Step();
    EXPECT_TRUE(logs.Contains("load done"));
    const auto& shots = menuLoader->GetComponent<Engine::AudioSource>()->OneShots();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.back().clip->Name(), "Done");
}

TEST_F(SceneFlowTest, TheLoadingCoverHidesTwoSecondsAfterItsSceneLoaded) {
    menuCover = true;
    world.Scenes().LoadScene(SceneLoadManager::MenuScene);
    Engine::GameObject* cover = Engine::FindObject("Cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(logs.Contains("LoadingSceneWait enabled"));
    EXPECT_TRUE(logs.Contains("OnSceneLoaded: Menu"));
    EXPECT_TRUE(logs.Contains("Single"));
    // The checks at 1.9 s and 2.1 s bracket the 2 s. Hiding only deactivates the cover, so the
    // pointer stays valid.
    StepSeconds(1.9f);
    EXPECT_TRUE(cover->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_TRUE(logs.Contains("LoadingSceneWait disabled"));
}

TEST_F(SceneFlowTest, TheMainMenuKeepsTheScreenAwake) {
    const int before = Engine::QualitySettings::SleepTimeout();
    // The timeout is global state. It is first set to 30 so that the check cannot pass on a value
    // left from before, and restored at the end for the tests that follow.
    Engine::QualitySettings::SetSleepTimeout(30);
    Engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    Step();
    EXPECT_EQ(Engine::QualitySettings::SleepTimeout(), Engine::QualitySettings::NeverSleep);
    Engine::QualitySettings::SetSleepTimeout(before);
}

}  // namespace
}  // namespace App
