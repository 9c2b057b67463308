#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace App {
class Health;
class RotateObject;
}  // namespace App
namespace App::Player {
class HelicopterController;
class TiltController;
}  // namespace App::Player

namespace App::SpecialVehicles {

// The on/off, rise and landing state of one helicopter. Switched on by its pilot, it rises straight up to
// `minY` on a kinematic lift before the flight controller takes over; the pilot can leave only by landing,
// which needs ground within `landDistance` below and pushes the helicopter down for `landDuration`, after
// which it is switched off and parked where it is. A dead helicopter is left to its crash.
class HelicopterManager : public Engine::Behaviour {
public:
    // In use: set by the driver, cleared when a landing ends.
    bool active = false;
    // World height reached by the rise.
    float minY = 0.0f;
    float landDistance = 30.0f;
    // Units per second.
    float raisingSpeed = 2.0f;
    // Downward force while landing.
    float landForce = 0.0f;
    float landDuration = 3.0f;
    // On only while the helicopter is in use and not landing: what holds it on the cruising floor.
    Engine::Ref<Engine::GameObject> areaCollider;
    Engine::Ref<Engine::GameObject> propelerBlur;
    // Spins the rotor mesh, whose own renderer shows the still blades while parked.
    Engine::Ref<RotateObject> propelerRotator;

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;

    bool CanLand() const;
    // A ray straight down, at most landDistance long, hits the ground layers.
    bool HitLand() const;
    void Land();

    bool Raising() const { return raising; }
    bool Landing() const { return landing; }

private:
    bool Dead() const;
    void ShowRotor();
    void Park();
    void EndRise();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Health> health;
    Engine::Ref<Player::HelicopterController> controller;
    Engine::Ref<Player::TiltController> tiltController;
    Engine::Ref<Engine::GameObject> groundCollider;
    Engine::Ref<Engine::AudioSource> rotorSound;
    bool raising = false;
    bool landing = false;
    // The rotor spins from the first frame in use to the first frame parked; a helicopter without a rotor
    // mesh still rises once per use.
    bool rotorRunning = false;
    DurationTimer landingStopTimer;
};

}  // namespace App::SpecialVehicles
