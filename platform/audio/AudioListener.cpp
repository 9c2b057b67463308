/*
 * Passes the listener volume and this component's enabling and disabling on to the current world's
 * AudioMixer, which keeps the state.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"

namespace Engine {

float AudioListener::Volume() { return AudioMixer::Current().ListenerVolume(); }

void AudioListener::SetVolume(float value) { AudioMixer::Current().SetListenerVolume(value); }

void AudioListener::OnEnable() { AudioMixer::Current().Add(*this); }

void AudioListener::OnDisable() { AudioMixer::Current().Remove(*this); }

}  // namespace Engine
