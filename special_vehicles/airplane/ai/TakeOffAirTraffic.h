#pragma once

#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "special_vehicles/airplane/ai/PassengerAirTraffic.h"

namespace App::AI {
class NavmeshWalker;
class SpawnPoint;
}  // namespace App::AI

namespace App::Vehicles::Airplane::AI {

// An airplane waits at the gate while passengers come out of the terminal's doors (the spawn points below the
// traffic) and run to it, boarding within 10 m; after waitForPassengers seconds it takes off, without whoever
// has not made it.
class TakeOffAirTraffic : public PassengerAirTraffic {
public:
    static constexpr float BoardingDistance = 10.0f;

    float waitForPassengers = 20.0f;

    TakeOffAirTraffic() : PassengerAirTraffic({0.5f, 1.0f}) {}

    const std::vector<Engine::Ref<App::AI::NavmeshWalker>>& Passengers() const { return passengers; }
    int AgentsToSpawn() const { return agentsToSpawn; }

protected:
    void OnInitialize() override;
    void OnRun() override;
    void OnStop() override;
    void OnUpdate(float deltaTime) override;

private:
    void SpawnWhenDue();
    void BoardArrivedPassengers();
    void DepartWhenDue();
    void SpawnBoardingPassenger();
    // Stops the timers and leaves the remaining passengers standing where they are.
    void EndBoarding();

    std::vector<Engine::Ref<App::AI::SpawnPoint>> spawnPoints;
    int agentsToSpawn = 0;
    DurationTimer takeOffTimer;
    DurationTimer spawnTimer;
    std::vector<Engine::Ref<App::AI::NavmeshWalker>> passengers;
};

}  // namespace App::Vehicles::Airplane::AI
