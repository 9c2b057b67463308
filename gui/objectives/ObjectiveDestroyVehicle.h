#pragma once

#include <string>

#include "gui/objectives/GameplayObjective.h"

namespace App {
class Health;
}

namespace App::GUI {

// Destroy a vehicle: a car of the catalogue is made at the objective's place when it starts, and its death
// finishes the objective. The vehicle is the owner's tracked one, kept from the distance despawner.
class ObjectiveDestroyVehicle : public GameplayObjective {
public:
    // A catalogue id.
    std::string vehicleToSpawnID;

    // The vehicle of this run; none before it starts or when it could not be made.
    Engine::GameObject* Vehicle() const { return vehicle.Get(); }

protected:
    void OnActivated() override;
    void OnStateChanged() override;

private:
    void StopListening();

    Engine::Ref<Engine::GameObject> vehicle;
    Engine::Ref<Health> health;
};

}  // namespace App::GUI
