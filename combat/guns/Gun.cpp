/*
 * Looks up the audio source at creation and plays the gun's clip through it; without a source,
 * firing is silent.
 */
#include "combat/guns/Gun.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"

namespace App::Combat {

void Gun::OnCreate() { audioSource = CustomKestruneExtensions::GetComponentSafe<Engine::AudioSource>(*this); }

void Gun::Fire() {
    if (!audioSource) return;
    audioSource->SetClip(fireClip);
    audioSource->Play();
}

}  // namespace App::Combat
