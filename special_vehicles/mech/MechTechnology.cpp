/*
 * Connects an add-on to its host mech and wraps the switching slots with their sounds. Initialize
 * must come first, because the host and audio source it stores serve the helpers below.
 */
#include "special_vehicles/mech/MechTechnology.h"

#include "platform/audio/AudioSource.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechSounds.h"

namespace App::SpecialVehicles {

void MechTechnology::Initialize(MechController& controller) {
    mechController = &controller;
    const MechSounds* sounds = controller.Sounds();
    audioSource = sounds ? sounds->Effects.Get() : nullptr;
    // The host and source are set before this slot runs, so an override can already use
    // Controller, Animator and PlayOneShot.
    OnInitialize();
    isInitialized = true;
}

void MechTechnology::Activate() {
    OnActivate();
    PlayOneShot(activationSound);
}

void MechTechnology::Deactivate() {
    OnDeactivate();
    PlayOneShot(deactivationSound);
}

void MechTechnology::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

MechController* MechTechnology::Controller() const { return mechController.Get(); }

Engine::Animator* MechTechnology::Animator() const {
    // Asked from the host on each call, not cached.
    return mechController ? mechController->Animator() : nullptr;
}

}  // namespace App::SpecialVehicles
