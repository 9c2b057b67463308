/*
 * Starts and stops the engine loops by camera distance and retunes them in each update from the
 * vehicle's revs and throttle. Update decides first whether the sound should run, calling
 * StartSound or StopSound, and then sets either the single source of the simple style or all four
 * through MixFourChannels. m_StartedSound ties these steps together, and OnDisable clears it
 * through StopSound. The crash sound is separate: it uses its own source and the body's speed.
 */
#include "vehicles/car/CarAudio.h"

#include <algorithm>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleInterfaces.h"
#include "vehicles/car/CarCurves.h"
#include "vehicles/car/CarSounds.h"

namespace App::Vehicles {

namespace {
constexpr float EngineSourceMinDistance = 5.0f;
// The high-rev loops fade in over this part of the rev range, the low ones out.
constexpr float HighRevsFadeStart = 0.2f;
constexpr float HighRevsFadeEnd = 0.8f;
// A crash at this speed (m/s) or more is heard at full volume.
constexpr float FullVolumeCrashSpeed = 10.0f;
constexpr float QuietestCrash = 0.1f;
}  // namespace

void CarAudio::OnCreate() {
    carSounds = CustomKestruneExtensions::GetComponentInChildrenSafe<CarSounds>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentInChildrenSafe<Engine::Rigidbody>(*this);
}

// The source begins at volume 0 and stays silent until MixFourChannels gives it a level. Without a
// clip it is still created and returned, but not played.
Engine::AudioSource* CarAudio::SetUpEngineAudioSource(const std::shared_ptr<Engine::AudioClip>& clip) {
    auto* source = GameObject().AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(0.0f);
    source->SetLoop(true);
    // Heard from where the car is, so that the roll-off distance means something.
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(EngineSourceMinDistance);
    source->SetMaxDistance(maxRolloffDistance);
    source->SetDopplerLevel(0.0f);
    if (clip) {
        // Started at a random point, so that many cars do not sound in phase.
        source->SetTime(Engine::Random::Range(0.0f, clip->Length()));
        source->Play();
    }
    return source;
}

// The four-channel style adds fresh sources on each start, because StopSound destroys them; the
// simple style reuses a source already on the object. The vehicle interface is kept after the
// first successful lookup.
void CarAudio::StartSound() {
    if (!soundableCar) soundableCar = CustomKestruneExtensions::GetComponentSafe<ISoundableCar>(*this);
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        m_HighAccel = SetUpEngineAudioSource(highAccelClip);
        m_LowAccel = SetUpEngineAudioSource(lowAccelClip);
        m_LowDecel = SetUpEngineAudioSource(lowDecelClip);
        m_HighDecel = SetUpEngineAudioSource(highDecelClip);
    } else {
        m_HighAccel = CustomKestruneExtensions::GetComponentSafe<Engine::AudioSource>(*this);
        if (m_HighAccel) {
            m_HighAccel->SetClip(highAccelClip);
            m_HighAccel->Play();
        }
    }
    m_StartedSound = true;
}

void CarAudio::StopSound() {
    // This covers every audio source on this object, not just the stored four, so a source put
    // here for another purpose is stopped or destroyed along with the engine loops.
    for (Engine::AudioSource* source : GameObject().GetComponents<Engine::AudioSource>()) {
        if (engineSoundStyle == EngineAudioOptions::FourChannel) {
            Engine::Destroy(source);
        } else {
            source->Stop();
        }
    }
    m_StartedSound = false;
}

void CarAudio::Update() {
    Engine::GameObject* camera = ServiceLocator::GetGameObject(Tags::MainCamera, false);
    // Without a main camera there is no distance to judge, so the sound stays as it was, running
    // or stopped.
    if (!camera) return;
    const glm::vec3 offset = camera->Transform().Position() - Transform().Position();
    const float distanceSquared = glm::dot(offset, offset);
    // Squared distances are compared to save a square root: a range of 500 becomes 250000.
    const float rangeSquared = maxRolloffDistance * maxRolloffDistance;

    // Stopping needs a distance beyond the range and starting one inside it. At exactly the range
    // a running sound goes on and a stopped one stays off.
    if (m_StartedSound && distanceSquared > rangeSquared) StopSound();
    if (!m_StartedSound) {
        if (distanceSquared >= rangeSquared) return;
        StartSound();
    }
    if (!soundableCar) return;

    const float revs = soundableCar->GetRevs();
    // With the default limits 1 and 6, revs of 0.5 give a pitch of 3.5; revs above 1 are held at
    // 6.
    const float pitch = std::min(lowPitchMax, Engine::Mathf::LerpUnclamped(lowPitchMin, lowPitchMax, revs));
    const float doppler = useDoppler ? dopplerLevel : 0.0f;
    if (engineSoundStyle == EngineAudioOptions::Simple) {
        if (!m_HighAccel) return;
        // At a pitch of 3.5 the default multipliers 1 and 0.25 make this 0.875.
        m_HighAccel->SetPitch(pitch * pitchMultiplier * highPitchMultiplier);
        m_HighAccel->SetDopplerLevel(doppler);
        m_HighAccel->SetVolume(1.0f);
        return;
    }
    MixFourChannels(pitch, revs, doppler);
}

void CarAudio::MixFourChannels(float pitch, float revs, float doppler) {
    // The absolute value makes reversing count as throttle: an input of -1 selects the
    // acceleration loops just as 1 does.
    const float accel = std::abs(soundableCar->GetAccelerationInput());
    const float decel = 1.0f - accel;
    // Revs of 0.2 give 0, 0.5 gives 0.5 and 0.8 gives 1; the low weight is the remainder.
    const float high = Engine::Mathf::InverseLerp(HighRevsFadeStart, HighRevsFadeEnd, revs);
    const float low = 1.0f - high;
    struct Channel {
        Engine::AudioSource* source;
        float pitch;
        float volume;
    };
    // Each volume multiplies a rev weight by a throttle weight. The high loops also take
    // highPitchMultiplier, so at a pitch of 3.5 the defaults play the low pair at 3.5 and the high
    // pair at 0.875.
    const Channel channels[] = {
        {m_LowAccel.Get(), pitch * pitchMultiplier, EaseOut(low) * EaseOut(accel)},
        {m_LowDecel.Get(), pitch * pitchMultiplier, EaseOut(low) * EaseOut(decel)},
        {m_HighAccel.Get(), pitch * highPitchMultiplier * pitchMultiplier, EaseOut(high) * EaseOut(accel)},
        {m_HighDecel.Get(), pitch * highPitchMultiplier * pitchMultiplier, EaseOut(high) * EaseOut(decel)},
    };
    for (const Channel& channel : channels) {
        if (!channel.source) continue;
        channel.source->SetPitch(channel.pitch);
        channel.source->SetVolume(channel.volume);
        channel.source->SetDopplerLevel(doppler);
    }
}

// m_StartedSound is cleared as well, so once the component is enabled again, the next Update
// within range starts the sound anew.
void CarAudio::OnDisable() { StopSound(); }

// A hit while the crash sound is still playing is ignored, so a series of bumps does not restart
// it.
void CarAudio::OnCollisionEnter(const Engine::Collision&) {
    // The car's lookup logged a missing sound holder when the car was made.
    if (!carSounds || !carSounds->crash || carSounds->crash->IsPlaying()) return;
    // This is the car's own speed, not the speed of the impact: 5 m/s gives a volume of 0.5, while
    // 0.5 m/s, or no rigidbody, gives the minimum of 0.1.
    const float speed = _rigidbody ? glm::length(_rigidbody->Velocity()) : 0.0f;
    carSounds->crash->SetVolume(std::clamp(speed / FullVolumeCrashSpeed, QuietestCrash, 1.0f));
    carSounds->crash->Play();
}

}  // namespace App::Vehicles
