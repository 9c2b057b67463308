#include "player/flight/WingsAudio.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"

namespace App::Player {

WingsAudio::WingsAudio() { Methods().Add("OnSound", &WingsAudio::OnSound); }

void WingsAudio::OnCreate() { audioSource = CustomKestruneExtensions::GetComponentSafe<Engine::AudioSource>(*this); }

// From the start, so that every flap is heard even when the last one has not finished.
void WingsAudio::OnSound() {
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->Play();
}

}  // namespace App::Player
