/*
 * Gives traffics with passengers their common groundwork: it finds the pedestrian spawner, decides
 * whether passengers are wanted and requests civilians. Each request carries a callback into
 * SelectBestHumanToSpawn, so the choice among living pedestrians is made here, where the airplane
 * is known.
 */
#include "special_vehicles/airplane/ai/PassengerAirTraffic.h"

#include "ai/EnemyType.h"
#include "ai/HumanSpawner.h"
#include "ai/Resetor.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"

namespace App::Vehicles::Airplane::AI {

App::AI::HumanSpawner* PassengerAirTraffic::Spawner() {
    // An empty reference starts a new search on each call, so a spawner that appears later is
    // still found.
    if (!spawner) spawner = Engine::FindObjectOfType<App::AI::HumanSpawner>();
    return spawner.Get();
}

bool PassengerAirTraffic::PassengersWanted(bool inclusive) {
    if (!spawnPassengers || !Spawner()) return false;
    if (maxPassengerSpawnDistance <= 0.0f) return true;
    const float distance = PlayerDistanceToAirplane();
    // With the default limit, a player at exactly 100 m passes the inclusive test and fails the
    // strict one.
    return inclusive ? distance <= maxPassengerSpawnDistance : distance < maxPassengerSpawnDistance;
}

App::AI::Resetor* PassengerAirTraffic::SpawnPassenger(const glm::vec3& at, bool isWalking) {
    App::AI::HumanSpawner* pedestrians = Spawner();
    if (!pedestrians) return nullptr;
    return pedestrians->Spawn(App::AI::EnemyType::Civil, at, isWalking, true,
                              [this](const std::vector<App::AI::Resetor*>& candidates) {
                                  return SelectBestHumanToSpawn(candidates);
                              });
}

App::AI::Resetor* PassengerAirTraffic::SelectBestHumanToSpawn(const std::vector<App::AI::Resetor*>& candidates) const {
    AirplaneAIController* plane = Airplane();
    App::AI::Resetor* best = nullptr;
    // Below any real distance, so the first living candidate is taken even at 0 m. Of candidates
    // at 30, 50 and 50 m the last wins, since only a strictly smaller distance is skipped. Without
    // an airplane each distance is 0 and the last living candidate wins; with none alive the
    // result is null.
    float bestDistance = -1.0f;
    for (App::AI::Resetor* candidate : candidates) {
        if (!Engine::IsAlive(candidate)) continue;
        const float distance =
            plane ? glm::distance(candidate->Transform().Position(), plane->Transform().Position()) : 0.0f;
        if (distance < bestDistance) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

}  // namespace App::Vehicles::Airplane::AI
