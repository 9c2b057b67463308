#pragma once

#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App::Vehicles::Airplane {

class IAirplaneController;

// An airplane's engine and wind sounds, which rise with its power and speed while it is active, and its crash.
class AirplaneAudio : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> m_EngineAudio;
    float m_EngineMinThrottlePitch = 0.4f;
    float m_EngineMaxThrottlePitch = 2.0f;
    float m_EngineFwdSpeedMultiplier = 0.002f;
    Engine::Ref<Engine::AudioSource> m_WindAudio;
    float m_WindBasePitch = 0.2f;
    float m_WindSpeedPitchFactor = 0.004f;
    // Speed at which the wind is at full volume.
    float m_WindMaxSpeedVolume = 100.0f;
    Engine::Ref<Engine::AudioSource> m_CrashAudio;

    void OnCreate() override;
    void Update() override;

    // Not restarted while it still plays.
    void PlayCrashSound();

private:
    IAirplaneController* Controller() const;

    Engine::Ref<Engine::Component> controller;
    Engine::Ref<Engine::Rigidbody> body;
    float engineInitialVolume = 1.0f;
    float windInitialVolume = 1.0f;
    bool running = false;
};

}  // namespace App::Vehicles::Airplane
