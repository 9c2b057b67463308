#pragma once

#include "platform/core/Routine.h"
#include "special_vehicles/airplane/ai/PassengerAirTraffic.h"

namespace App::Vehicles::Airplane::AI {

// An airplane comes down the runway; at the end of its path its passengers walk off, one every
// passengerSpawnDelay seconds, as many as the pedestrian spawner keeps around the player.
class LandingAirTraffic : public PassengerAirTraffic {
public:
    LandingAirTraffic() : PassengerAirTraffic({0.5f, 2.0f}) {}

protected:
    void OnStop() override;
    void OnAirplanePathFinished() override;

private:
    Engine::Routine DisembarkPassengers();
    void StopDisembarking();

    Engine::RoutineHandle passengerRoutine;
};

}  // namespace App::Vehicles::Airplane::AI
