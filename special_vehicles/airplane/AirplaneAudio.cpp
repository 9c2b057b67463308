/*
 * Drives looping engine and wind sources from an airplane controller found through its interface.
 * OnCreate records the authored volumes, which Update then uses as scales because it overwrites
 * the live ones. Update starts or stops both sources when the active state changes and adjusts
 * pitch and volume while it holds. The crash sound is separate and plays on request.
 */
#include "special_vehicles/airplane/AirplaneAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/airplane/FindAirplaneController.h"

namespace App::Vehicles::Airplane {

using Engine::Mathf;

void AirplaneAudio::OnCreate() {
    controller = FindAirplaneController(*this, false);
    body = GetComponent<Engine::Rigidbody>();
    if (const Engine::AudioSource* engine = m_EngineAudio.Get()) engineInitialVolume = engine->Volume();
    if (const Engine::AudioSource* wind = m_WindAudio.Get()) windInitialVolume = wind->Volume();
}

IAirplaneController* AirplaneAudio::Controller() const { return AsAirplaneController(controller.Get()); }

void AirplaneAudio::Update() {
    const IAirplaneController* flying = Controller();
    const bool nowRunning = flying && flying->IsActive();
    // Acting on the change alone keeps Play from being called again every frame.
    if (nowRunning != running) {
        running = nowRunning;
        for (Engine::AudioSource* source : {m_EngineAudio.Get(), m_WindAudio.Get()}) {
            if (!source) continue;
            if (running)
                source->Play();
            else
                source->Stop();
        }
    }
    // Past this point the controller is known to exist, since running is true only when one was
    // found active this frame.
    if (!running) return;

    const float maxPower = flying->MaxEnginePower();
    if (Engine::AudioSource* engine = m_EngineAudio.Get()) {
        // With the default settings, half power gives a pitch of 0.4 + 0.5 * 1.6 = 1.2, and a
        // forward speed of 100 adds 0.2 to make 1.4.
        const float powerFraction = Mathf::InverseLerp(0.0f, maxPower, flying->EnginePower());
        engine->SetPitch(Mathf::Lerp(m_EngineMinThrottlePitch, m_EngineMaxThrottlePitch, powerFraction) +
                         flying->ForwardSpeed() * m_EngineFwdSpeedMultiplier);
        // Full volume is reached at the share of full power that the authored volume stands for.
        engine->SetVolume(Mathf::InverseLerp(0.0f, maxPower * engineInitialVolume, flying->EnginePower()));
    }
    if (Engine::AudioSource* wind = m_WindAudio.Get()) {
        // The body's speed counts movement in any direction, so a dive or a sideslip is heard too.
        // At speed 50 the defaults give pitch 0.4 and half the authored wind volume.
        const float speed = body ? glm::length(body->Velocity()) : flying->ForwardSpeed();
        wind->SetPitch(m_WindBasePitch + speed * m_WindSpeedPitchFactor);
        wind->SetVolume(Mathf::InverseLerp(0.0f, m_WindMaxSpeedVolume, speed) * windInitialVolume);
    }
}

void AirplaneAudio::PlayCrashSound() {
    Engine::AudioSource* crash = m_CrashAudio.Get();
    if (crash && !crash->IsPlaying()) crash->Play();
}

}  // namespace App::Vehicles::Airplane
