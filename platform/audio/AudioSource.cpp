/*
 * Keeps the playback state of a source without producing sound: a back end reads the position,
 * one-shots and effective volume. Enabling registers the source with the mixer, whose end of frame
 * drives Advance. The clip has one position and its own playing flag, the one-shots have their own
 * times, and the paused flag holds both.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    clip = std::move(value);
    playing = false;
    paused = false;
    time = 0.0f;
    // One-shots already under way are left to finish; only the clip's own state is reset.
    ++positionJumps;
}

void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetPitch(float value) { pitch = std::clamp(value, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float value) { spatialBlend = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float value) { minDistance = std::max(value, 0.0f); }
void AudioSource::SetMaxDistance(float value) { maxDistance = std::max(value, 0.0f); }
void AudioSource::SetDopplerLevel(float value) { dopplerLevel = std::clamp(value, 0.0f, 5.0f); }

void AudioSource::SetTime(float seconds) {
    if (!clip) throw std::logic_error("an audio source without a clip has no playback position");
    time = std::clamp(seconds, 0.0f, clip->Length());
    ++positionJumps;
}

bool AudioSource::CanPlay() {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    if (!clip) {
        Debug::LogWarning("Audio source on '{0}' has no clip to play.", GameObject().Name());
        return;
    }
    // A stopped source keeps its time, so a position given to SetTime beforehand is where it
    // starts.
    if (playing || paused) time = 0.0f;
    // Backwards playback starts from the end.
    if (pitch < 0.0f && time == 0.0f) time = clip->Length();
    playing = true;
    paused = false;
    ++positionJumps;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    time = 0.0f;
    oneShots.clear();
}

void AudioSource::Pause() {
    // An idle source is never marked as paused.
    if (IsPlaying()) paused = true;
}

void AudioSource::UnPause() { paused = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogError("PlayOneShot on '{0}' was given no clip.", GameObject().Name());
        return;
    }
    if (!CanPlay()) return;
    // The pause flag is shared, so this also resumes a paused clip.
    paused = false;
    oneShots.push_back({std::move(oneShotClip), volumeScale, 0.0f, nextOneShotId++});
}

bool AudioSource::IsPlaying() const { return !paused && (playing || !oneShots.empty()); }

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.0f;
    return volume * (ignoreListenerVolume ? 1.0f : AudioListener::Volume());
}

void AudioSource::Advance(float seconds) {
    if (paused) return;
    float step = seconds * pitch;
    if (playing && clip) {
        float length = clip->Length();
        time += step;
        if (time >= length || time < 0.0f) {
            if (loop && length > 0.0f) {
                // With a length of 2, 2.2 wraps to 0.2, and backwards -0.2 stays -0.2 until the
                // length is added, giving 1.8. A zero length never gets here, as fmod would give
                // NaN.
                time = std::fmod(time, length);
                if (time < 0.0f) time += length;
            } else {
                playing = false;
                time = 0.0f;
            }
        }
    }
    // One-shots count up even at a negative pitch, so they still reach their end and are erased.
    for (auto& shot : oneShots) shot.time += std::abs(step);
    std::erase_if(oneShots, [](const OneShot& s) { return s.time >= s.clip->Length(); });
}

void AudioSource::OnEnable() {
    AudioMixer::Current().Add(*this);
    // Runs on each enabling, not just the first, and OnDisable has reset the position, so the clip
    // starts over.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioMixer::Current().Remove(*this);
}

}  // namespace Engine
