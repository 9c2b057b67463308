/*
 * Ends a flight by time instead of by reaching the end of a path: when the timer started in OnRun
 * is done, the update calls the path-finished handler itself.
 */
#include "special_vehicles/airplane/ai/LoopAirTraffic.h"

#include "special_vehicles/airplane/ai/AirplaneAIController.h"

namespace App::Vehicles::Airplane::AI {

void LoopAirTraffic::OnRun() {
    timer.Run(duration);
    if (AirplaneAIController* plane = Airplane()) plane->SetSetOrientation(true);
}

void LoopAirTraffic::OnStop() { timer.Stop(); }

void LoopAirTraffic::OnUpdate(float) {
    if (!timer.Done()) return;
    // Stopped before the call, so that the following updates do not report the end again.
    timer.Stop();
    OnAirplanePathFinished();
}

}  // namespace App::Vehicles::Airplane::AI
