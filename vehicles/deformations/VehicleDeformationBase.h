#pragma once

#include "platform/core/Component.h"

namespace App {
class Health;
}
namespace App::Vehicles {
class VehicleComponents;
}

namespace App::Vehicles::Deformations {

class CharactersInVehicle;

// What the high-detail and the low-quality damage of a vehicle share: the look-ups on the vehicle, the occupant
// remover, and shutting the doors for good.
class VehicleDeformationBase : public Engine::Behaviour {
public:
    Engine::Ref<VehicleComponents> vehicleComponents;
    Engine::Ref<CharactersInVehicle> charactersInVehicle;
    Engine::Ref<Health> health;
    // A tank has been handled once already.
    bool isTankCollision = false;

    void Start() override { Initialize(); }
    virtual void Initialize();

    // Removes the handles, so that nobody can get in any more.
    void DestroyDoors();
    // Reserves the driver door for a placeholder object, so that nobody can use it.
    void LockTheDoor();
};

}  // namespace App::Vehicles::Deformations
