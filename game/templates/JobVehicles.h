#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}

namespace App::Content {

// The job a car of that catalogue id offers while the player drives it: the passenger jobs of the taxi, the
// bus and the ambulance, the police job of the police car. Nothing for other cars.
void AddVehicleJob(Engine::GameObject& car, std::string_view id);

}  // namespace App::Content
