/*
 * Holds the airplane at the gate with two timers, one for the departure and one for the next
 * passenger. OnRun pauses the airplane and starts both; each update then spawns, boards and
 * departs, in that order. The running take-off timer is what marks the boarding phase: when OnRun
 * returns early it is not started, so the airplane is not held and the updates do nothing.
 */
#include "special_vehicles/airplane/ai/TakeOffAirTraffic.h"

#include "ai/HumanSpawner.h"
#include "ai/NavmeshWalker.h"
#include "ai/Resetor.h"
#include "ai/SpawnPoint.h"
#include "foundation/helpers/CollectionExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"

namespace App::Vehicles::Airplane::AI {

void TakeOffAirTraffic::OnInitialize() {
    for (App::AI::SpawnPoint* point : GetComponentsInChildren<App::AI::SpawnPoint>(true))
        spawnPoints.emplace_back(point);
}

void TakeOffAirTraffic::OnRun() {
    AirplaneAIController* plane = Airplane();
    // PassengersWanted is true only when there is a spawner, which is why Spawner() is used below
    // without a null check.
    if (!plane || spawnPoints.empty() || !PassengersWanted(false)) return;
    plane->Pause(true);
    takeOffTimer.Run(waitForPassengers);
    spawnTimer.Run(passengerSpawnDelay.GetRandomValue());
    // Half the spawner's limit, rounded down: a limit of 15 gives 7 passengers.
    agentsToSpawn = Spawner()->MaxHumanCount() / 2;
}

void TakeOffAirTraffic::OnUpdate(float) {
    if (!IsRunning() || !takeOffTimer.Running()) return;
    SpawnWhenDue();
    BoardArrivedPassengers();
    DepartWhenDue();
}

void TakeOffAirTraffic::SpawnWhenDue() {
    if (!spawnTimer.Done()) return;
    // Tested only when a delay has run out, so one more delay follows the last passenger before
    // the timer stops.
    if (agentsToSpawn == 0) {
        spawnTimer.Stop();
        return;
    }
    --agentsToSpawn;
    SpawnBoardingPassenger();
    spawnTimer.Run(passengerSpawnDelay.GetRandomValue());
}

void TakeOffAirTraffic::SpawnBoardingPassenger() {
    AirplaneAIController* plane = Airplane();
    Engine::Ref<App::AI::SpawnPoint>* picked = CollectionExtensions::GetRandomElement(spawnPoints, false);
    App::AI::SpawnPoint* door = picked ? picked->Get() : nullptr;
    if (!plane || !door) return;
    App::AI::Resetor* human = SpawnPassenger(door->Position(), false);
    // Nobody to be had: the seat stays empty, and counts as taken.
    App::AI::NavmeshWalker* walker = human ? human->GetComponentInChildren<App::AI::NavmeshWalker>() : nullptr;
    if (!walker) return;
    // Out of the door, facing the way it opens.
    human->Transform().SetRotation(door->Transform().Rotation());
    // The follow order targets the airplane's transform; the walker is remembered below so that
    // BoardArrivedPassengers can measure its distance and EndBoarding can stop it.
    walker->FollowTransform(this, &plane->Transform(), App::AI::NavmeshWalkerSpeed::RunFast, -1.0f);
    passengers.emplace_back(walker);
}

void TakeOffAirTraffic::BoardArrivedPassengers() {
    AirplaneAIController* plane = Airplane();
    if (!plane) return;
    // From the back, because erasing an entry shifts only those behind it, which have been visited
    // already.
    for (int i = static_cast<int>(passengers.size()) - 1; i >= 0; --i) {
        App::AI::NavmeshWalker* walker = passengers[static_cast<std::size_t>(i)].Get();
        // A walker exactly at BoardingDistance counts as arrived. An empty reference falls through
        // as well, and is dropped from the list without a despawn.
        if (walker && glm::distance(walker->Transform().Position(), plane->Transform().Position()) > BoardingDistance)
            continue;
        passengers.erase(passengers.begin() + i);
        if (!walker) continue;
        walker->Stop();
        if (Spawner()) Spawner()->Despawn(walker->ComponentsRoot().GameObject());
    }
}

void TakeOffAirTraffic::DepartWhenDue() {
    if (!takeOffTimer.Done()) return;
    // This also stops the take-off timer, so the next updates return early and the airplane is
    // released once per boarding.
    EndBoarding();
    if (AirplaneAIController* plane = Airplane()) plane->Pause(false);
}

void TakeOffAirTraffic::OnStop() { EndBoarding(); }

void TakeOffAirTraffic::EndBoarding() {
    takeOffTimer.Stop();
    spawnTimer.Stop();
    for (const Engine::Ref<App::AI::NavmeshWalker>& walker : passengers)
        if (walker) walker->Stop();
    passengers.clear();
}

}  // namespace App::Vehicles::Airplane::AI
