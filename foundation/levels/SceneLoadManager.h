#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
class KitProgressBar;
}  // namespace Engine

namespace App {
class IInterstitialAds;
}

namespace App::SaveSystem {
class SaveEntities;
class SettingsSaveEntity;
}  // namespace App::SaveSystem

namespace App::Levels {

// Switches between the menu and the game scene behind its own progress bar. Leaving the menu waits 1 s and,
// on devices under 1100 MB, asks the ad manager for an interstitial and waits 2 s more; then the new scene
// loads held and activates 4 s after its progress reached 0.89. All waits run on game time: a caller that
// may have paused the game sets the time scale back to 1 first.
class SceneLoadManager : public Engine::Behaviour {
public:
    static constexpr const char* MenuScene = "Menu";
    static constexpr const char* GameScene = "RuvorIzaz (Simple)";
    static constexpr float AdMemoryLimit = 1100.0f;

    SceneLoadManager();

    // Hidden until a load starts.
    Engine::Ref<Engine::KitProgressBar> loadingUI;
    Engine::Ref<IInterstitialAds> reklama;
    // Owned by the scene's save tree: read only while that is alive.
    SaveSystem::SettingsSaveEntity* settingsSave = nullptr;
    // The first clip is the progress sound, the second the load-done sound.
    std::vector<std::shared_ptr<Engine::AudioClip>> soundForLoading;
    Engine::Ref<Engine::AudioSource> audio;
    float a = 0.0f;
    double b = 0.0;

    void Start() override;

    void LoadMainMenu();
    void LoadGame();
    void ProgressSoundLoading();

private:
    Engine::Routine PlayLoading(std::string NameLevel);
    bool SmallDevice() const;
    void PlayClip(std::size_t index);

    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
};

}  // namespace App::Levels
