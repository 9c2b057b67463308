#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace App::Util {

// The camera's voice for interface sounds (alarms, screen beeps), which should not fade with the distance
// from anything in the world: the audio source of the camera's child named "Sounds".
class CameraSounds : public Engine::Behaviour {
public:
    static constexpr const char* SourceName = "Sounds";

    void OnCreate() override;

    // None when the camera has no such child.
    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    // Nothing without a source.
    void PlayOneShot(std::shared_ptr<Engine::AudioClip> clip);

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace App::Util
