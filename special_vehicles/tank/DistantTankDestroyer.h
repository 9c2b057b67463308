#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::AI {
class TankSpawnPoint;
}

namespace App::Vehicles::Tank {

// On a parked drivable tank or mech: once the player is more than 300 m away the vehicle is removed, and the spawn
// point that parked it is told where it stood, so that a vehicle removed at its place is parked there again.
class DistantTankDestroyer : public Engine::Behaviour {
public:
    static constexpr float DestroyDistance = 300.0f;

    // The point that created this tank, set by the point; none for a tank placed by other means.
    AI::TankSpawnPoint* SpawnPoint() const;
    void SetSpawnPoint(AI::TankSpawnPoint* value);

    // The player is looked up at the first frame: a tank may be placed before him.
    void Start() override;
    void Update() override;

private:
    Engine::Ref<AI::TankSpawnPoint> spawnPoint;
    Engine::Ref<Engine::Transform> player;
};

}  // namespace App::Vehicles::Tank
