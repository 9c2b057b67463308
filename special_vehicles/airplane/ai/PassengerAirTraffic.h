#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/FloatRange.h"
#include "special_vehicles/airplane/ai/AirTraffic.h"

namespace App::AI {
class HumanSpawner;
class Resetor;
}  // namespace App::AI

namespace App::Vehicles::Airplane::AI {

// A traffic whose airplane takes or lets off pedestrians at the airport, while the player is near enough to
// see them.
class PassengerAirTraffic : public AirTraffic {
public:
    bool spawnPassengers = true;
    // 0 or less: at any distance.
    float maxPassengerSpawnDistance = 100.0f;
    FloatRange passengerSpawnDelay;

    explicit PassengerAirTraffic(FloatRange spawnDelay) : passengerSpawnDelay(spawnDelay) {}

    // When the spawner has to take over a living pedestrian: the one farthest from the airplane, the later
    // one of equals, so that nobody vanishes before the player's eyes.
    App::AI::Resetor* SelectBestHumanToSpawn(const std::vector<App::AI::Resetor*>& candidates) const;

protected:
    // The pedestrian spawner, searched for when passengers are wanted rather than looked up as a service: a
    // scene without pedestrians must not have the service recorded as missing before they come.
    App::AI::HumanSpawner* Spawner();
    // A civilian at the place, taken over from the streets when the pool is empty; null when none can be had.
    App::AI::Resetor* SpawnPassenger(const glm::vec3& at, bool isWalking);
    // Passengers are wanted and there is a spawner to take them from; the player at most
    // maxPassengerSpawnDistance from the airplane, or strictly closer when inclusive is false.
    bool PassengersWanted(bool inclusive);

private:
    Engine::Ref<App::AI::HumanSpawner> spawner;
};

}  // namespace App::Vehicles::Airplane::AI
