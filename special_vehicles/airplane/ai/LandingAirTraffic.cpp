/*
 * Turns the end of a landing into a stream of walking passengers, spawned by one routine whose
 * handle is kept so that a stop can cancel it. The traffic stays running until the delay after the
 * last passenger has passed, or ends at once when no passengers are wanted.
 */
#include "special_vehicles/airplane/ai/LandingAirTraffic.h"

#include "ai/HumanSpawner.h"
#include "platform/core/Transform.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"

namespace App::Vehicles::Airplane::AI {

void LandingAirTraffic::OnAirplanePathFinished() {
    if (!PassengersWanted(true)) {
        SetIsRunning(false);
        return;
    }
    StopDisembarking();
    passengerRoutine = StartRoutine(DisembarkPassengers());
}

void LandingAirTraffic::OnStop() { StopDisembarking(); }

void LandingAirTraffic::StopDisembarking() {
    if (passengerRoutine.Valid()) StopRoutine(passengerRoutine);
    passengerRoutine = {};
}

Engine::Routine LandingAirTraffic::DisembarkPassengers() {
    const int count = Spawner() ? Spawner()->MaxHumanCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (AirplaneAIController* plane = Airplane()) SpawnPassenger(plane->Transform().Position(), true);
        co_await Engine::WaitForSeconds(passengerSpawnDelay.GetRandomValue());
    }
    // Cleared before the traffic is marked as ended, so that a StopDisembarking from here on does
    // not try to stop the routine that is just finishing.
    passengerRoutine = {};
    SetIsRunning(false);
}

}  // namespace App::Vehicles::Airplane::AI
