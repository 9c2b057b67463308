/*
 * Runs a scene change as one routine: both load methods start PlayLoading with a scene name. The
 * routine shows the bar, makes the stops needed when leaving the menu, starts a held load, feeds
 * its progress to the bar and releases it after a delay. Start fetches the settings, the ad
 * manager and the audio source used along the way; when one of them is absent, the load still goes
 * ahead without it.
 */
#include "foundation/levels/SceneLoadManager.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/levels/LoadProgress.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/IInterstitialAds.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Levels {

namespace {
constexpr float MenuLeaveSeconds = 1.0f;
constexpr float AdSeconds = 2.0f;
constexpr float ActivationDelaySeconds = 4.0f;
}  // namespace

SceneLoadManager::SceneLoadManager() {
    Methods().Add("LoadMainMenu", &SceneLoadManager::LoadMainMenu);
    Methods().Add("LoadGame", &SceneLoadManager::LoadGame);
    Methods().Add("ProgressSoundLoading", &SceneLoadManager::ProgressSoundLoading);
}

void SceneLoadManager::Start() {
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    if (saveEntities) settingsSave = &saveEntities->SettingsSave();
    if (Engine::GameObject* music = ServiceLocator::GetGameObject(Tags::MusicPlayer, false))
        reklama = CustomKestruneExtensions::GetComponentSafe<IInterstitialAds>(*music);
    audio = GetComponent<Engine::AudioSource>();
}

void SceneLoadManager::LoadMainMenu() { StartRoutine(PlayLoading(MenuScene)); }

void SceneLoadManager::LoadGame() { StartRoutine(PlayLoading(GameScene)); }

void SceneLoadManager::ProgressSoundLoading() { PlayClip(0); }

void SceneLoadManager::PlayClip(std::size_t index) {
    if (index >= soundForLoading.size()) {
        Engine::Debug::LogError("{0} has no loading sound {1}.", ToString(), index);
        return;
    }
    if (audio) audio->PlayOneShot(soundForLoading[index]);
}

// The limit itself does not count as small: 1099 gives true, 1100 gives false.
bool SceneLoadManager::SmallDevice() const {
    // Without the settings the device's memory is unknown; the registry has logged the missing service.
    return saveEntities && settingsSave && settingsSave->memoryRam < AdMemoryLimit;
}

// The name is taken by value because the routine outlives the call that starts it; a reference to
// the caller's temporary string would dangle after the first wait.
Engine::Routine SceneLoadManager::PlayLoading(std::string NameLevel) {
    if (loadingUI)
        loadingUI->GameObject().SetActive(true);
    else
        Engine::Debug::LogError("{0} has no progress bar.", ToString());
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    if (scenes.ActiveScene().Name() == MenuScene) {
        co_await Engine::WaitForSeconds(MenuLeaveSeconds);
        if (SmallDevice()) {
            if (IInterstitialAds* ads = reklama.Get()) ads->Reklam();
            // This wait runs even when no ad manager was found.
            co_await Engine::WaitForSeconds(AdSeconds);
        }
    }
    std::shared_ptr<Engine::AsyncOperation> operation = scenes.LoadSceneAsync(NameLevel);
    if (!operation) co_return;  // the scene manager has logged why
    // Set before the routine next yields, so that a quick load cannot switch scenes ahead of the
    // bar and the delay.
    operation->SetAllowSceneActivation(false);
    for (;;) {
        co_await Engine::NextFrame();
        if (operation->IsDone()) break;
        a = operation->Progress();
        b = RoundProgress(a);
        if (loadingUI) loadingUI->SetValue(static_cast<float>(b));
        if (a >= HeldLoadProgress) {
            co_await Engine::WaitForSeconds(ActivationDelaySeconds);
            operation->SetAllowSceneActivation(true);
        }
    }
    Engine::Debug::Log("load done");
    PlayClip(1);
}

}  // namespace App::Levels
