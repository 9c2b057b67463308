#include "special_vehicles/mech/JetControl.h"

#include "platform/audio/AudioSource.h"

namespace App::SpecialVehicles {

void JetControl::OnCreate() {
    audioSource = GetComponent<Engine::AudioSource>();
    // A jet lit before it was ever shown is created by that very activation and stays lit.
    if (!isActive) GameObject().SetActive(false);
}

void JetControl::SetIsActivet(bool active) {
    isActive = active;
    GameObject().SetActive(active);
    if (!audioSource) return;
    // Shown first: a hidden source refuses to play.
    if (active)
        audioSource->Play();
    else
        audioSource->Stop();
}

}  // namespace App::SpecialVehicles
