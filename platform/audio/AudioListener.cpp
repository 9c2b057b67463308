#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"

namespace Engine {

float AudioListener::Volume() { return AudioMixer::Current().ListenerVolume(); }

void AudioListener::SetVolume(float value) { AudioMixer::Current().SetListenerVolume(value); }

}  // namespace Engine
