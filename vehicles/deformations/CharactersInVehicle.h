#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {
class VehicleComponents;
}

namespace App::Vehicles::Deformations {

// Removes the occupants of a crushed or squashed vehicle: throws out and kills the driver and the passenger,
// and anyone parented to a seat who is still getting in.
class CharactersInVehicle : public Engine::Behaviour {
public:
    Engine::Ref<VehicleComponents> vehicleComponents;

    void Start() override;
    void Kill();

private:
    void KillDriver();
    void KillPassenger();
    // The first child of the seat tagged "Player" or "Enemy", or none.
    static Engine::Transform* SeatedCharacter(const Engine::Transform* seat);
};

}  // namespace App::Vehicles::Deformations
