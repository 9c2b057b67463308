/*
 * Drives the loading screen from the consent gate to the activated level. OnCreate either starts
 * LoadScene at once or puts up the gate, which an answer or the timeout closes through CloseGate,
 * and that starts the same routine. LoadScene loads the level with activation held and polls it
 * every frame; when only activation is left it schedules ContinueGame, whose WaitContinueGame
 * routine releases the hold. The steps are tied together by gateUp, done and asyncOperation.
 */
#include "foundation/levels/Loading.h"

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/levels/LoadProgress.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "platform/ui/kit/UICamera.h"

namespace App {

namespace {
constexpr float StartDelaySeconds = 3.0f;
constexpr float ContinueWaitSeconds = 2.0f;
constexpr float ContinueDelaySeconds = 1.0f;
constexpr float ActivationDelaySeconds = 1.0f;
}  // namespace

Loading::Loading() {
    // Invoke and IsInvoking below refer to methods by these strings, so a changed name must be
    // changed there too.
    Methods().Add("ContensContinue", &Loading::ContensContinue);
    Methods().Add("ConsentTimedOut", &Loading::ConsentTimedOut);
    Methods().Add("ContinueGame", &Loading::ContinueGame);
    Methods().Add("ProgressSoundLoading", &Loading::ProgressSoundLoading);
}

void Loading::OnCreate() {
    // The texts of the system language are in place before any text is shown.
    LocalizationManager::Instance().LoadSystemLanguage();
    audio = GetComponent<Engine::AudioSource>();
    if (loadingUI)
        loadingUI->SetValue(0.0f);
    else
        Engine::Debug::LogError("{0} has no progress bar.", ToString());
    if (Engine::GameObject* cameraObject = ServiceLocator::GetGameObject(Tags::UICamera))
        pelionCam = CustomKestruneExtensions::GetComponentSafe<Engine::UICamera>(*cameraObject);

    if (Engine::World::Current().Store().GetInt(ConsentKey) == 1) {
        StartRoutine(LoadScene());
        return;
    }
    // The kit's widgets take no input while the gate is up.
    if (pelionCam) pelionCam->SetEnabled(false);
    gateUp = true;
    Invoke("ConsentTimedOut", ConsentFallbackSeconds);
}

void Loading::ContensContinue() {
    if (!gateUp) return;
    Engine::World::Current().Store().SetInt(ConsentKey, 1);
    CloseGate(true);
}

void Loading::ConsentTimedOut() {
    // Unlike an answer, a timeout stores nothing, so it does not let a later OnCreate skip the
    // gate.
    if (gateUp) CloseGate(false);
}

void Loading::CloseGate(bool accepted) {
    // Cleared first, so a second answer or a late timeout finds the gate closed and cannot start
    // another load.
    gateUp = false;
    if (pelionCam) pelionCam->SetEnabled(true);
    CancelInvoke("ConsentTimedOut");
    StartRoutine(LoadScene());
    ConsentAnswered.Raise(accepted);
}

void Loading::ContinueGame() {
    done = true;
    StartRoutine(WaitContinueGame());
}

void Loading::ProgressSoundLoading() {
    // Silent until LoadScene's start delay has passed.
    if (!nacitani) return;
    if (soundForLoading.empty()) {
        Engine::Debug::LogError("{0} has no progress sound.", ToString());
        return;
    }
    if (audio) audio->PlayOneShot(soundForLoading.front());
}

Engine::Routine Loading::LoadScene() {
    co_await Engine::WaitForSeconds(StartDelaySeconds);
    nacitani = true;
    asyncOperation = Engine::SceneManager::Current().LoadSceneAsync(Level);
    if (!asyncOperation) co_return;  // the scene manager has logged why
    asyncOperation->SetAllowSceneActivation(false);
    for (;;) {
        co_await Engine::NextFrame();
        if (asyncOperation->IsDone()) break;
        a = asyncOperation->Progress();
        b = Levels::RoundProgress(a);
        if (loadingUI) loadingUI->SetValue(static_cast<float>(b));
        // A load held at 0.9 passes the 0.89 test. The done and IsInvoking tests keep later frames
        // from scheduling again. Activation follows about 2 + 1 + 1 = 4 seconds after this first
        // holds.
        if (a >= Levels::HeldLoadProgress && !asyncOperation->AllowSceneActivation() && !done &&
            !IsInvoking("ContinueGame")) {
            co_await Engine::WaitForSeconds(ContinueWaitSeconds);
            Invoke("ContinueGame", ContinueDelaySeconds);
        }
    }
    Engine::Debug::Log("load done");
}

Engine::Routine Loading::WaitContinueGame() {
    co_await Engine::WaitForSeconds(ActivationDelaySeconds);
    if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace App
