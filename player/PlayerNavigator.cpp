/*
 * Runs one walk at a time toward a target transform and hands the player over between two setups:
 * walker and agent on with the obstacle off during the walk, and the reverse afterwards.
 * NavigateTo starts the walk and both timers, Update watches for its end, and Interrupt restores
 * the idle setup. Only an end found by Update raises the event.
 */
#include "player/PlayerNavigator.h"

#include "ai/NavmeshWalker.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"
#include "vehicles/VehicleSensor.h"

namespace App::Player {

void PlayerNavigator::OnCreate() {
    using Safe = CustomKestruneExtensions;
    agent = Safe::GetComponentSafe<Engine::NavMeshAgent>(*this);
    obstacle = Safe::GetComponentSafe<Engine::NavMeshObstacle>(*this);
    walker = Safe::GetComponentInChildrenSafe<AI::NavmeshWalker>(*this);
    vehicleHandleSensor = Safe::GetComponentSafe<Vehicles::VehicleHandleSensor>(*this);
    playerCarSensor = Safe::GetComponentInChildrenSafe<Vehicles::VehicleSensor>(*this);
}

void PlayerNavigator::NavigateToVehicle() {
    // The sensor's components are read only while it is triggered, so this test has to come before
    // the handle lookup.
    if (!playerCarSensor || !playerCarSensor->Triggered()) return;
    Engine::Transform* handle = playerCarSensor->Components()->handleTrigger.Get();
    if (!handle) return;
    NavigateTo(handle);
    // Update learns of the arrival from this sensor, so it must watch the same handle the walker
    // heads for.
    if (vehicleHandleSensor) vehicleHandleSensor->SetTargetHandle(handle);
}

void PlayerNavigator::NavigateTo(Engine::Transform* targetHandle) {
    target = targetHandle;
    navigating = true;
    if (walker) {
        walker->FollowTransform(this, targetHandle, AI::NavmeshWalkerSpeed::RunFast, -1.0f);
        walker->SetEnabled(true);
    }
    if (agent) agent->SetEnabled(true);
    if (obstacle) obstacle->SetEnabled(false);
    SetEnabled(true);
    // Both timers start again with each call, so a new target given in mid-walk gets the full 20 s
    // and a fresh half second of protection.
    preventInterruptTimer.Run(PreventInterruptDuration);
    interruptTimer.Run(WalkTimeLimit);
}

void PlayerNavigator::Interrupt(bool force) {
    if (!navigating) return;
    // An unforced call 0.3 s into the walk does nothing; at 0.6 s it ends the walk.
    if (!force && preventInterruptTimer.InProgress()) return;
    interruptTimer.Stop();
    target = nullptr;
    navigating = false;
    if (walker) walker->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(true);
    SetEnabled(false);
}

void PlayerNavigator::Update() {
    // A destroyed handle ends the walk at once: there is nothing left to reach, and walking on toward its
    // last place until the time limit would hold the player for up to 20 s.
    const bool handleAlive = static_cast<bool>(target);
    const bool touched = handleAlive && vehicleHandleSensor && vehicleHandleSensor->TargetTriggered();
    // The walk goes on only while all three hold: time is left, the handle exists and it has not
    // been touched.
    if (interruptTimer.InProgress() && handleAlive && !touched) return;
    // Forced, because a handle touched after 0.2 s would otherwise fall inside the protected half
    // second. The event comes afterwards, so listeners already see Navigating() as false and can
    // start another walk.
    Interrupt(true);
    OnReachTargetHandle.Raise();
}

}  // namespace App::Player
