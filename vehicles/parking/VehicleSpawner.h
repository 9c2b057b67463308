#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Template;
}

namespace App::Vehicles {

// The scene's maker of plain vehicles: no driver, no road.
class VehicleSpawner : public Engine::Behaviour {
public:
    // The template's vehicle, active at the position; none for a none template.
    Engine::GameObject* SpawnVehicle(const glm::vec3& position, const std::shared_ptr<Engine::Template>& prefab);
};

}  // namespace App::Vehicles
