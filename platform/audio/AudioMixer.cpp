/*
 * Keeps the enabled sources and listeners in the order they were enabled, as their OnEnable and
 * OnDisable add and remove them, and advances the sources each frame. Entries are Refs that are
 * tested before use, so a destroyed component is skipped.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/core/World.h"

namespace Engine {

AudioMixer::AudioMixer(World&) {}

AudioMixer& AudioMixer::Current() { return World::Current().Module<AudioMixer>(); }

void AudioMixer::EndOfFrame(float deltaTime) {
    for (AudioSource* source : Sources()) source->Advance(deltaTime);
}

void AudioMixer::Add(AudioSource& source) {
    // Removing first prevents a double entry, which would advance the source twice a frame; a
    // source added again moves to the end.
    Remove(source);
    sources.emplace_back(&source);
}

void AudioMixer::Remove(AudioSource& source) {
    // Also sweeps out dead references.
    std::erase_if(sources, [&](const Ref<AudioSource>& s) { return !s || s.Get() == &source; });
}

std::vector<AudioSource*> AudioMixer::Sources() const {
    std::vector<AudioSource*> live;
    for (const auto& s : sources)
        if (s) live.push_back(s.Get());
    return live;
}

void AudioMixer::Add(AudioListener& listener) {
    Remove(listener);
    listeners.emplace_back(&listener);
}

void AudioMixer::Remove(AudioListener& listener) {
    std::erase_if(listeners, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

AudioListener* AudioMixer::Listener() const {
    for (const auto& l : listeners)
        if (l) return l.Get();
    return nullptr;
}

void AudioMixer::SetListenerVolume(float value) { listenerVolume = std::clamp(value, 0.0f, 1.0f); }

}  // namespace Engine
