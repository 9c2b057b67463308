/*
 * Keeps a beam object and its sound on for as long as trigger pulls keep coming. Each Attack
 * refills a short countdown, Update runs it down, and StopAttack switches beam and sound off when
 * it runs out.
 */
#include "combat/guns/BeamWeapon.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace App::Combat {

void BeamWeapon::OnCreate() {
    audioSource = CustomKestruneExtensions::GetComponentSafe<Engine::AudioSource>(*this);
    if (beam) beam->SetActive(false);
}

void BeamWeapon::FocusMissileOuterTo(const glm::vec3& target) { Transform().LookAt(target); }

Engine::Transform* BeamWeapon::GetLeftHandPosition() const {
    return leftHandPosition ? leftHandPosition.Get() : &const_cast<Engine::Transform&>(Transform());
}

void BeamWeapon::Attack() {
    // Refilled before the early return, so a held trigger extends the beam without replaying the
    // start sound. With 0.02 s frames the beam ends about five frames after the last pull.
    timer = OnTime;
    if (isActive) return;
    if (beam) beam->SetActive(true);
    if (audioSource) {
        if (ActivatedSound) audioSource->PlayOneShot(ActivatedSound);
        audioSource->Play();
    }
    isActive = true;
}

void BeamWeapon::Update() {
    if (timer <= 0.0f) return;
    timer -= Engine::Time::DeltaTime();
    if (timer <= 0.0f) StopAttack();
}

void BeamWeapon::StopAttack() {
    if (beam) beam->SetActive(false);
    if (audioSource) {
        audioSource->Stop();
        if (DeactivatedSound) audioSource->PlayOneShot(DeactivatedSound);
    }
    isActive = false;
}

}  // namespace App::Combat
