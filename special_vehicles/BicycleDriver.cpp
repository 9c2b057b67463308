/*
 * Adds to the shared street-vehicle ride what a bicycle needs: a choice between two handles to
 * mount from, a sitting blend taken from the bicycle, and feet that follow the pedals. SetVehicled
 * settles the side in the animator's mirror flag, and ApproachTarget reads that same flag, so the
 * walk and the get-on clip agree on the side.
 */
#include "special_vehicles/BicycleDriver.h"

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {

namespace {
// The rider is lifted onto the saddle only once the get-on clip has swung his leg over.
constexpr float SeatSlideAfter = 0.4f;
}  // namespace

BicycleDriver::BicycleDriver()
    : StreetVehicleDriver({VehicleType::Bicycle, &Handler::SittingOnBicycleState, &Handler::ThrowOutBicycleDriverState,
                           nullptr, &Handler::UseBicycle, &Handler::SetUseBicycle},
                          {&Handler::GetOnBicycleState, &Handler::GetOffBicycleState, SeatSlideAfter}) {
    Methods().Add("OnGetOffBike", &BicycleDriver::OnGetOffBike);
}

void BicycleDriver::SetVehicled(bool vehicled, Vehicles::VehicleComponents* vehicle, bool fixRotation) {
    // The mode is read before the base call, which may stand the bicycle up; afterwards one that
    // was lying could no longer be told from one that stood.
    const StreetVehicleModesHelper* modes = vehicled && vehicle ? vehicle->streetVehicleModesHelper.Get() : nullptr;
    const bool lying = modes && modes->Mode() == StreetVehicleMode::Free;
    StreetVehicleDriver::SetVehicled(vehicled, vehicle, fixRotation);
    Handler* rider = AnimatorHandler();
    if (!vehicled || !vehicle || !rider) return;
    // The side was chosen by the trigger touched while the bicycle lay on the ground; stood up now, the
    // nearer handle is the one to walk to.
    if (lying && vehicle->handleTrigger && vehicle->rightHandleTrigger) {
        const glm::vec3 at = Transform().Position();
        // At 2 m from handleTrigger and 1 m from rightHandleTrigger, 2 > 1 sets the mirror and he
        // walks to the right one. Equal distances keep handleTrigger.
        rider->SetMirrorGetInVehicle(glm::distance(at, vehicle->handleTrigger->Position()) >
                                     glm::distance(at, vehicle->rightHandleTrigger->Position()));
    }
    rider->SetSItOnBicycleBlend(vehicle->sittingBlend);
}

Engine::Transform* BicycleDriver::ApproachTarget(const Vehicles::VehicleComponents& vehicle) const {
    const Handler* rider = AnimatorHandler();
    // Without an animator handler there is no flag to read, and handleTrigger is the fallback.
    return rider && rider->MirrorGetInVehicle() ? vehicle.rightHandleTrigger.Get() : vehicle.handleTrigger.Get();
}

void BicycleDriver::OnRidingFrame(Vehicles::VehicleComponents& vehicle) {
    if (Handler* rider = AnimatorHandler()) rider->SetSItOnBicycleBlend(vehicle.sittingBlend);
}

void BicycleDriver::OnAnimatorIK(int) {
    const Vehicles::VehicleComponents* vehicle = Vehicle();
    Engine::Animator* body = animator.Get();
    if (!running || !vehicle || !body || !SittingIn()) return;
    GripHandlebar(*vehicle);
    const struct {
        Engine::AvatarIKGoal goal;
        const Engine::Transform* pedal;
    } feet[] = {{Engine::AvatarIKGoal::LeftFoot, vehicle->leftPedal.Get()},
                {Engine::AvatarIKGoal::RightFoot, vehicle->rightPedal.Get()}};
    for (const auto& foot : feet) {
        if (!foot.pedal) continue;
        body->SetIKPositionWeight(foot.goal, 1.0f);
        // The offset is added along the world's up axis, so it does not turn with the crank: a
        // pedal at height 0.30 puts the goal at 0.35. A foot without a pedal is left to the clip.
        body->SetIKPosition(foot.goal, foot.pedal->Position() + glm::vec3(0.0f, FootAbovePedal, 0.0f));
    }
}

}  // namespace App::SpecialVehicles
