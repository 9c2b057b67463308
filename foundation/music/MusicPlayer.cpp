/*
 * Keeps one player across scene loads and runs its playlist as a chain: loading the game scene
 * calls PlayTrack, which starts a routine that polls until the source stops and then calls
 * PlayTrack with the next index. The static instance decides which copy may play.
 */
#include "foundation/music/MusicPlayer.h"

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace App {

Engine::Ref<MusicPlayer> MusicPlayer::instance;

void MusicPlayer::OnCreate() {
    if (instance && instance.Get() != this)
        Engine::Destroy(&GameObject());
    else
        instance = this;
    Engine::DontDestroyOnLoad(&GameObject());
}

void MusicPlayer::Start() { MpPlayer = GetComponent<Engine::AudioSource>(); }

void MusicPlayer::OnLevelWasLoaded(int buildIndex) {
    // A copy that came with the scene is on its way out.
    if (buildIndex != GameSceneIndex || instance.Get() != this) return;
    Engine::AudioSource* source = MpPlayer.Get();
    if (!source) {
        Engine::Debug::LogError("MusicPlayer has no audio source on {0}.", GameObject().Name());
        return;
    }
    // Coming back to the game scene while a track plays must not start a second chain beside the
    // running one.
    if (source->IsPlaying() || !EnoughMemory()) return;
    if (static_cast<int>(Clips.size()) <= FirstTrack) {
        Engine::Debug::LogError("MusicPlayer needs at least {0} clips, has {1}.", FirstTrack + 1, Clips.size());
        return;
    }
    source->SetLoop(false);
    PlayTrack(FirstTrack);
}

bool MusicPlayer::EnoughMemory() {
    auto* saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    return saveEntities && saveEntities->SettingsSave().memoryRam >= MinMemoryMb;
}

void MusicPlayer::PlayTrack(int index) {
    num = index;
    MpPlayer->SetClip(Clips[num]);
    MpPlayer->Play();
    StartRoutine(WaitForTrackTOend());
}

Engine::Routine MusicPlayer::WaitForTrackTOend() {
    while (MpPlayer && MpPlayer->IsPlaying()) co_await Engine::WaitForSeconds(PollSeconds);
    // Without a source there is nothing left to play on, so the chain ends here.
    if (!MpPlayer) co_return;
    int next = num + 1;
    // With 14 clips, track 13 gives 14, which is past the end, so the next index is drawn at
    // random instead.
    if (next >= static_cast<int>(Clips.size())) next = Engine::Random::Range(0, static_cast<int>(Clips.size()));
    PlayTrack(next);
}

}  // namespace App
