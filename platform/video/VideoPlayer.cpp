/*
 * Keeps a playback clock that Update advances by the frame time while playing. Play, Pause and
 * Stop only change the flags and the clock that Update reads; pausing keeps the position, stopping
 * clears it.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/video/VideoClip.h"

namespace Engine {

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
    clip = std::move(value);
    Stop();
}

double VideoPlayer::Length() const { return clip ? clip->Length() : 0.0; }

void VideoPlayer::SetTime(double seconds) {
    if (!clip) throw std::logic_error("a video player without a clip has no playback position");
    time = std::clamp(seconds, 0.0, clip->Length());
}

void VideoPlayer::Play() {
    if (!clip) {
        Debug::LogWarning("Video player on '{0}' has no clip to play.", GameObject().Name());
        return;
    }
    playing = true;
    paused = false;
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::Stop() {
    playing = false;
    paused = false;
    time = 0.0;
}

void VideoPlayer::OnEnable() {
    // Also resumes a paused player on enabling, since Play leaves the time alone.
    if (playOnAwake && clip && !playing) Play();
}

void VideoPlayer::Update() {
    if (!playing) return;
    time += Time::DeltaTime();
    if (time < clip->Length()) return;
    // Raised before the clock wraps, so handlers see a time at or past the length. Looping then
    // keeps the overshoot: 10.2 s into a 10 s clip becomes 0.2 s.
    LoopPointReached.Raise(*this);
    if (looping)
        time = std::fmod(time, clip->Length());
    else
        Stop();
}

}  // namespace Engine
