#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Engine {
class AsyncOperation;
class AudioClip;
class AudioSource;
class KitProgressBar;
class UICamera;
}  // namespace Engine

namespace App {

// The first scene: loads the texts of the system language, holds the consent gate until the player has
// accepted once, then loads the menu behind a progress bar. Only the accept control (which must take input
// while the kit's camera is off) calls ContensContinue, which stores "Contens" = 1, so that later starts go
// straight to loading. Consent is what the player gave: when the gate times out 30 s later the menu loads
// all the same, nothing is stored, and the gate asks again at the next start. ConsentAnswered tells whoever
// must know (the ad network) how the gate ended: true accepted, false timed out. From the moment the held
// load reaches 0.89 the menu activates 2 s + 1 s + 1 s later. Set the scene fields while the object is
// inactive: the creation step reads them.
class Loading : public Engine::Behaviour {
public:
    static constexpr const char* ConsentKey = "Contens";
    static constexpr float ConsentFallbackSeconds = 30.0f;

    Loading();

    std::shared_ptr<Engine::AsyncOperation> asyncOperation;
    // The load has begun.
    bool nacitani = false;
    // ContinueGame has run.
    bool done = false;
    Engine::Ref<Engine::KitProgressBar> loadingUI;
    Engine::Ref<Engine::GameObject> ContinueButton;
    // The first clip is the progress sound.
    std::vector<std::shared_ptr<Engine::AudioClip>> soundForLoading;
    Engine::Ref<Engine::AudioSource> audio;
    // Build index of the scene to load: the menu.
    const int Level = 1;
    float a = 0.0f;
    double b = 0.0;
    Engine::Ref<Engine::UICamera> pelionCam;
    Engine::Event<bool> ConsentAnswered;

    void OnCreate() override;

    // The player accepted.
    void ContensContinue();
    // Nobody answered within 30 s: go on without consent.
    void ConsentTimedOut();
    bool GateUp() const { return gateUp; }
    void ContinueGame();
    // Only once the load has begun.
    void ProgressSoundLoading();

private:
    void CloseGate(bool accepted);
    Engine::Routine LoadScene();

    bool gateUp = false;
    Engine::Routine WaitContinueGame();
};

}  // namespace App
