/*
 * Looks up the audio source and the button once at start and ties playback to the click event.
 */
#include "foundation/music/AudioButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"

namespace App {

void AudioButton::Start() {
    Audio = GetComponent<Engine::AudioSource>();
    auto* button = GetComponent<Engine::Button>();
    if (!button) {
        Engine::Debug::LogError("AudioButton has no button on {0}.", GameObject().Name());
        return;
    }
    // The handler holds its own copy of the reference instead of this, and checks the source at
    // each click.
    button->OnClick.Add([audio = Audio] {
        if (Engine::AudioSource* source = audio.Get()) source->Play();
    });
}

}  // namespace App
