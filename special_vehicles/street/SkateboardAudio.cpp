/*
 * Plays the board's sounds and, in a second component, ends rides that hang in the air without
 * falling. The rolling loop is set anew each frame from the controller's air state and the body's
 * speed, while one-shot sounds come from animation events and the crasher's crash event. The stuck
 * manager closes the circle: its call to Crash can raise that same event.
 */
#include "special_vehicles/street/SkateboardAudio.h"

#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/street/PlayerSkateboardController.h"
#include "special_vehicles/street/StreetVehicleCrasher.h"

namespace App::SpecialVehicles {

// Animation events find their receivers by these strings, so they must match the event names in
// the board's clips.
SkateboardAudio::SkateboardAudio() {
    Methods().Add("OnJump", &SkateboardAudio::OnJump);
    Methods().Add("OnLand", &SkateboardAudio::OnLand);
}

void SkateboardAudio::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    loopSource = Safe::GetComponentSafe<Engine::AudioSource>(go);
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    controller = Safe::GetComponentSafe<PlayerSkateboardController>(go);
    crasher = Safe::GetComponentSafe<StreetVehicleCrasher>(go);
    // The callback holds a bare this pointer, so OnDestroy has to remove it before the component
    // goes away.
    if (StreetVehicleCrasher* crash = crasher.Get()) crash->OnCrash.Add(this, [this] { OnCrash(); });
    if (Engine::AudioSource* loop = loopSource.Get()) loop->SetEnabled(false);
}

void SkateboardAudio::OnDisable() {
    if (Engine::AudioSource* loop = loopSource.Get()) loop->SetEnabled(false);
}

void SkateboardAudio::OnDestroy() {
    if (StreetVehicleCrasher* crash = crasher.Get()) crash->OnCrash.RemoveOwner(this);
}

void SkateboardAudio::Update() {
    Engine::AudioSource* loop = loopSource.Get();
    if (!loop) return;
    // In the air the loop keeps its place, muted, so that it rolls on at once after the landing.
    if (controller && controller->InAir()) {
        // This branch comes before the speed test, so a slow moment at the top of a jump cannot
        // switch the loop off.
        loop->SetVolume(0.0f);
        return;
    }
    const float speed = rigidbody ? glm::length(rigidbody->Velocity()) : 0.0f;
    if (speed < minSpeed) {
        loop->SetEnabled(false);
        return;
    }
    if (!loop->IsEnabled()) {
        loop->SetEnabled(true);
        if (!loop->ClipStarted()) loop->Play();
    }
    using Engine::Mathf;
    // At 5.5 m/s with the default limits the blend is 0.5 and the volume 0.35. Neither
    // maxVolumeSpeed nor maxSpeed may equal minSpeed, or the division has a zero divisor.
    loop->SetVolume(Mathf::Lerp(0.0f, maxVolume, (speed - minSpeed) / (maxVolumeSpeed - minSpeed)));
    // Pitch has its own, lower upper speed: by default 3 m/s is already halfway, giving 1.15.
    loop->SetPitch(Mathf::Lerp(minPitch, maxPitch, (speed - minSpeed) / (maxSpeed - minSpeed)));
}

void SkateboardAudio::PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = jumpAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void SkateboardAudio::OnJump() { PlayOnce(jumpSound); }

void SkateboardAudio::OnLand() { PlayOnce(landSound); }

void SkateboardAudio::OnCrash() {
    if (crashSounds.empty()) return;
    // The size is passed as the upper bound, so Range has to leave it out; the check above keeps
    // an empty list from getting here.
    PlayOnce(crashSounds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(crashSounds.size())))]);
}

void SkateboardStuckManager::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    controller = Safe::GetComponentSafe<PlayerSkateboardController>(go);
    rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    crasher = Safe::GetComponentSafe<StreetVehicleCrasher>(go);
}

// A delay begun before the component was disabled must not count toward a crash after it is
// enabled again.
void SkateboardStuckManager::OnDisable() { stuckTimer.Stop(); }

void SkateboardStuckManager::Update() {
    const bool hanging = controller && controller->InAir() && rigidbody &&
                         std::abs(rigidbody->Velocity().y) < stuckSpeed;
    // The timer must have run out during unbroken hanging, since any frame without it restarts the
    // delay below.
    if (hanging && stuckTimer.Done()) {
        // Stopping the timer keeps Crash from being called again next frame; a board that still
        // hangs first waits another full delay.
        stuckTimer.Stop();
        if (StreetVehicleCrasher* crash = crasher.Get()) crash->Crash();
        return;
    }
    if (hanging && stuckTimer.InProgress()) return;
    // Reached when the board is not hanging, which keeps pushing the deadline back, or when it
    // hangs with no timer running, which starts the wait.
    stuckTimer.Run(stuckDelay);
}

}  // namespace App::SpecialVehicles
