#pragma once

#include <memory>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App::SpecialVehicles {

class PlayerSkateboardController;
class StreetVehicleCrasher;

// The skateboard's sounds: the rolling loop, louder and higher the faster the board rolls and silent in the
// air; the jump and landing clicks (called by name from animation events) and a crash.
class SkateboardAudio : public Engine::Behaviour {
public:
    float maxVolume = 0.7f;
    // m/s at which the loop is loudest.
    float maxVolumeSpeed = 10.0f;
    float minPitch = 0.8f;
    float maxPitch = 1.5f;
    // m/s: below minSpeed the loop is off; at maxSpeed it plays at its highest pitch.
    float minSpeed = 1.0f;
    float maxSpeed = 5.0f;
    Engine::Ref<Engine::AudioSource> jumpAudioSource;
    std::shared_ptr<Engine::AudioClip> jumpSound;
    std::shared_ptr<Engine::AudioClip> landSound;
    std::vector<std::shared_ptr<Engine::AudioClip>> crashSounds;

    SkateboardAudio();

    // Receivers of the board's animation events.
    void OnJump();
    void OnLand();
    void OnCrash();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip);

    Engine::Ref<Engine::AudioSource> loopSource;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<PlayerSkateboardController> controller;
    Engine::Ref<StreetVehicleCrasher> crasher;
};

// Throws the rider off a board that counts as airborne but has stopped moving vertically (hanging on an
// edge), which no landing would otherwise end.
class SkateboardStuckManager : public Engine::Behaviour {
public:
    // m/s of vertical speed below which the board counts as hanging.
    float stuckSpeed = 0.01f;
    // s it must hang before the rider falls off.
    float stuckDelay = 0.3f;

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Ref<PlayerSkateboardController> controller;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<StreetVehicleCrasher> crasher;
    DurationTimer stuckTimer;
};

}  // namespace App::SpecialVehicles
