#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App::Vehicles {

class CarSounds;
class ISoundableCar;

// The engine sound of a car or motorbike: its pitch follows the revs and its mix the throttle, read through
// ISoundableCar. The looping sources exist only while the vehicle is within the roll-off distance of the main
// camera, so a city of cars does not keep hundreds of them alive. Enabled while somebody drives; disabled
// (sources stopped and removed) when the vehicle is empty. Also plays the crash sound on impacts, driven or
// not.
class CarAudio : public Engine::Behaviour {
public:
    enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    std::shared_ptr<Engine::AudioClip> lowAccelClip;
    std::shared_ptr<Engine::AudioClip> lowDecelClip;
    std::shared_ptr<Engine::AudioClip> highAccelClip;
    std::shared_ptr<Engine::AudioClip> highDecelClip;
    float pitchMultiplier = 1.0f;
    float lowPitchMin = 1.0f;
    float lowPitchMax = 6.0f;  // pitch at full revs, and the ceiling
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500.0f;
    float dopplerLevel = 1.0f;
    bool useDoppler = true;

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool StartedSound() const { return m_StartedSound; }
    Engine::AudioSource* LowAccel() const { return m_LowAccel.Get(); }
    Engine::AudioSource* LowDecel() const { return m_LowDecel.Get(); }
    Engine::AudioSource* HighAccel() const { return m_HighAccel.Get(); }
    Engine::AudioSource* HighDecel() const { return m_HighDecel.Get(); }

private:
    void StartSound();
    void StopSound();
    Engine::AudioSource* SetUpEngineAudioSource(const std::shared_ptr<Engine::AudioClip>& clip);
    void MixFourChannels(float pitch, float revs, float doppler);

    Engine::Ref<Engine::AudioSource> m_LowAccel;
    Engine::Ref<Engine::AudioSource> m_LowDecel;
    Engine::Ref<Engine::AudioSource> m_HighAccel;
    Engine::Ref<Engine::AudioSource> m_HighDecel;
    bool m_StartedSound = false;
    Engine::Ref<ISoundableCar> soundableCar;
    Engine::Ref<CarSounds> carSounds;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace App::Vehicles
