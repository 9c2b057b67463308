#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

class AudioClip;

// A point that plays sounds: one clip at a time through Play, and any number of one-shots over it.
// Playback advances with game time (so a paused game, time scale near 0, holds its sounds), scaled by the
// pitch; a clip that is not looping stops at its end. Disabling the source stops it.
class AudioSource final : public Behaviour {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float time;
        // Tells one-shots apart over their life (the back end follows each one); unique per source.
        unsigned id;
    };

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A new clip stops what was playing and starts at its beginning.
    void SetClip(std::shared_ptr<AudioClip> value);

    float Volume() const { return volume; }
    void SetVolume(float value);  // kept within 0 to 1
    float Pitch() const { return pitch; }
    void SetPitch(float value);  // kept within -3 to 3; negative plays backwards
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value) { mute = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);  // 0 (flat) to 1 (positioned)
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value);  // 0 or more
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);  // 0 or more
    float DopplerLevel() const { return dopplerLevel; }
    void SetDopplerLevel(float value);  // 0 to 5
    bool IgnoreListenerVolume() const { return ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool value) { ignoreListenerVolume = value; }

    // Position in the clip, in seconds. Setting it needs a clip (std::logic_error) and is kept within the
    // clip's length; a stopped source then starts from there.
    float Time() const { return time; }
    void SetTime(float seconds);

    // Starts the clip: from the beginning when it is playing or paused, otherwise from Time(). A disabled
    // source or one without a clip logs a warning and plays nothing.
    void Play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused; }
    // Plays the clip once over whatever plays, at the source's volume times the scale. A null clip logs an
    // error; a disabled source logs a warning.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);
    // True while the clip or any one-shot plays and the source is not paused.
    bool IsPlaying() const;
    // True from Play until Stop or the clip's end (also while paused): whether the clip itself plays.
    bool ClipStarted() const { return playing; }
    // Counts the jumps of the clip's position (Play, SetTime, SetClip), so that a back end playing the clip
    // on its own clock knows when to follow rather than wait for its clock to drift.
    unsigned PositionJumps() const { return positionJumps; }
    const std::vector<OneShot>& OneShots() const { return oneShots; }

    // What the back end plays at: volume under the listener volume (unless ignored), 0 when muted.
    float EffectiveVolume() const;

    // Moves playback on by game seconds (the mixer calls it once a frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay();

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    bool ignoreListenerVolume = false;

    float time = 0.0f;
    bool playing = false;
    bool paused = false;
    std::vector<OneShot> oneShots;
    unsigned nextOneShotId = 0;
    unsigned positionJumps = 0;
};

}  // namespace Engine
