#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {

class VideoClip;

// Plays a video clip on its object (an in-world screen). Playback advances with game time in Update while
// the player is enabled; at the clip's end it raises LoopPointReached and starts over when looping, else it
// stops at the start.
class VideoPlayer final : public Behaviour {
public:
    const std::shared_ptr<VideoClip>& Clip() const { return clip; }
    // A new clip stops playback.
    void SetClip(std::shared_ptr<VideoClip> value);
    bool IsLooping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // Seconds into the clip; setting needs a clip (std::logic_error) and is kept within its length.
    double Time() const { return time; }
    void SetTime(double seconds);
    double Length() const;

    // Resumes from where it was paused; without a clip logs a warning and plays nothing.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }

    Event<VideoPlayer&> LoopPointReached;

    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<VideoClip> clip;
    bool looping = true;
    bool playOnAwake = true;
    double time = 0.0;
    bool playing = false;
    bool paused = false;
};

}  // namespace Engine
