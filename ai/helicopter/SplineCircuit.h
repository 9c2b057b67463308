#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::Player {
class CrimeManager;
}

namespace App::AI {

// A helicopter circuit over part of the city: its path and the vehicle that flies it are on only while the
// player is within `ActiveRadius` of the circuit's own position (across the ground, whatever the height) and
// wanted with more than `MinStars` stars. Checked at once, then every `CheckInterval`.
class SplineCircuit : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 8.0f;
    static constexpr float ActiveRadius = 100.0f;
    static constexpr int MinStars = 2;

    // The path's object and the vehicle's (may be none: a circuit whose helicopter was shot down).
    Engine::Ref<Engine::GameObject> spline;
    Engine::Ref<Engine::GameObject> vehicle;

    void OnCreate() override;
    void Update() override;

private:
    bool PlayerWantedNearby();

    Engine::Ref<Player::CrimeManager> crimeManager;
    Engine::Ref<Engine::Transform> playerTransform;
    bool servicesFound = false;
    DurationTimer checkTimer;
};

}  // namespace App::AI
