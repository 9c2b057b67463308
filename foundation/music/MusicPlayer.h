#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App {

// The background music of the whole run, on the object tagged "MusicPlayer" that is kept across loads. The
// first player made is the one of the run; a copy that arrives with a later scene destroys its object. Music
// starts with the first load of the game scene on a device with at least MinMemoryMb of memory, at track
// FirstTrack, and then never stops: each track plays once, the next follows, and after the last one the
// list goes on from a random track.
class MusicPlayer : public Engine::Behaviour {
public:
    static constexpr int GameSceneIndex = 2;
    static constexpr int FirstTrack = 11;
    static constexpr float MinMemoryMb = 1024.0f;
    static constexpr float PollSeconds = 0.5f;

    Engine::Ref<Engine::AudioSource> MpPlayer;
    // Scene data: at least FirstTrack + 1 tracks.
    std::vector<std::shared_ptr<Engine::AudioClip>> Clips;
    // Index of the track now playing.
    int num = 0;

    void OnCreate() override;
    void Start() override;
    void OnLevelWasLoaded(int buildIndex) override;

private:
    // Whether the device has the memory for music, read from the options of the scene just loaded. The
    // options belong to that scene's save tree, which goes with the scene, so they are read there each
    // time rather than kept.
    static bool EnoughMemory();
    void PlayTrack(int index);
    Engine::Routine WaitForTrackTOend();

    static Engine::Ref<MusicPlayer> instance;
};

}  // namespace App
