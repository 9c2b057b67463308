#include "vehicles/parking/VehicleSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace App::Vehicles {

Engine::GameObject* VehicleSpawner::SpawnVehicle(const glm::vec3& position,
                                                 const std::shared_ptr<Engine::Template>& prefab) {
    if (!prefab) return nullptr;
    Engine::GameObject* vehicle = Engine::Instantiate(*prefab, position, glm::quat(1, 0, 0, 0));
    if (vehicle) vehicle->SetActive(true);
    return vehicle;
}

}  // namespace App::Vehicles
