#include "special_vehicles/SkateboardDriver.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "special_vehicles/street/SkateboardAnimatorHandler.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

bool SkateboardDriver::SittingIn() const {
    const Engine::Animator* body = animator.Get();
    return body && body->GetCurrentAnimatorStateInfo(0).IsTag(RidingTag);
}

void SkateboardDriver::Start() {
    // An AI rider always faces the way he rolls; the player's facing follows his board's controller.
    if (Handler* rider = AnimatorHandler(); rider && !isPlayer) rider->SkaterDirection().ForceValue(1.0f);
}

void SkateboardDriver::OnReachedHandle(Vehicles::VehicleComponents& vehicle) {
    if (SkateboardAnimatorHandler* deck = vehicle.skateboardAnimatorHandler.Get()) deck->SetEnabled(true);
    startSkateboardTimer.Run(StartDelay);
}

void SkateboardDriver::WhileGettingOn(Vehicles::VehicleComponents& vehicle) {
    if (!startSkateboardTimer.Done()) return;
    startSkateboardTimer.Stop();
    if (Handler* rider = AnimatorHandler()) rider->TriggerStartSkateboard();
    if (SkateboardAnimatorHandler* deck = vehicle.skateboardAnimatorHandler.Get()) deck->TriggerStart();
}

// The rider stands on the seat, which rides with the deck; the clips' height curve lifts it, so the rider
// rises and sinks while the board stays on its wheel.
void SkateboardDriver::OnAnimatorMove() {
    const Vehicles::VehicleComponents* vehicle = Vehicle();
    Engine::Transform* seat = vehicle ? vehicle->sitPoint.Get() : nullptr;
    const Handler* rider = AnimatorHandler();
    if (!running || !seat || !rider || Engine::Time::DeltaTime() <= 0.0f || !SittingIn()) return;
    seat->SetLocalPosition({0.0f, rider->SkaterYOffset(), 0.0f});
}

}  // namespace App::SpecialVehicles
