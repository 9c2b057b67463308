#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {

// Distance despawner of a vehicle: while enabled it removes its object once the player is farther away than
// the graphics level's destroy distance. Disabled, it leaves the object alone.
class DestroyGameObject : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    float DestroyDistance() const { return destroyDistance; }

private:
    float destroyDistance = 0.0f;
};

}  // namespace App::Vehicles
