#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App::Vehicles {

// A parking spot: where a parked car is placed, what must be free around it, and the car placed there.
class CarSpawnPoint : public Engine::Behaviour {
public:
    // A box relative to the spot, that no other car may touch when a car is placed.
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 extents{1.2f, 1.0f, 2.6f};
    };

    // A vehicle catalogue id; empty for a random car.
    std::string vehicleID;
    // A vehicle the catalogue does not list, set in the scene; taken before the id when set.
    std::shared_ptr<Engine::Template> vehiclePrefab;
    Box bounds;

    glm::vec3 Position() const { return Transform().Position(); }
    const std::string& VehicleID() const { return vehicleID; }
    const Box& Bounds() const { return bounds; }
    // Counts the time the player has been away from the spot; created not running.
    DurationTimer& DespawnTimer() { return despawnTimer; }
    Engine::GameObject* Vehicle() const { return vehicle.Get(); }
    void SetVehicle(Engine::GameObject* value) { vehicle = value; }

private:
    DurationTimer despawnTimer;
    Engine::Ref<Engine::GameObject> vehicle;
};

}  // namespace App::Vehicles
