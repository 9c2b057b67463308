/*
 * Supplies the officer's work at a body: an investigation that swaps between two blended poses at
 * random intervals. The animator's flag is itself the record of whether he is attending, and the
 * pose timer is started and stopped along with it. The work has no fixed length and goes on until
 * the body stops being valid or the module is stopped from outside.
 */
#include "ai/modules/crews/PoliceAIModule.h"

#include "ai/monitors/DeathEnemiesMonitor.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::AI {

namespace {
float PoseDuration() {
    return Engine::Random::Range(PoliceAIModule::MinPoseDuration, PoliceAIModule::MaxPoseDuration);
}
}  // namespace

void PoliceAIModule::OnCreate() {
    CrewAIModule::OnCreate();
    bikeDriver = CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::BikeDriver>(ComponentsRoot().GameObject());
}

AI::DeathTarget PoliceAIModule::FindBody(const DeathEnemiesMonitor& monitor, const glm::vec3& origin) const {
    return monitor.FindAnyTarget(origin, SearchRadius);
}

bool PoliceAIModule::Attending() const { return animatorHandler && animatorHandler->Investigate(); }

void PoliceAIModule::StartAttending() {
    if (!animatorHandler) return;
    animatorHandler->InvestigateBlend().ForceValue(static_cast<float>(Engine::Random::Range(0, 2)));
    animatorHandler->SetInvestigate(true);
    blendInvestigateTimer.Run(PoseDuration());
}

void PoliceAIModule::StopAttending() {
    if (animatorHandler) animatorHandler->SetInvestigate(false);
    blendInvestigateTimer.Stop();
}

void PoliceAIModule::Attend() {
    // Past this test the animator handler is known to exist, which the pose access below relies
    // on.
    if (!Attending()) return;
    // Ending the animation here is what frees him to walk back, as the base class waits while
    // Attending is true.
    if (!deathTarget.IsValid()) {
        StopAttending();
        deathTarget.Clear();
        return;
    }
    AutoBlend& pose = animatorHandler->InvestigateBlend();
    if (blendInvestigateTimer.Done()) {
        blendInvestigateTimer.Run(PoseDuration());
        // The swap goes by the value the blend is heading for, so a target of 0 becomes 1 and a
        // target of 1 becomes 0, even halfway through a blend.
        pose.BlendTo(pose.TargetValue() == 0.0f ? 1.0f : 0.0f);
    }
    if (!pose.Done()) pose.Step(Engine::Time::DeltaTime());
}

Vehicles::AbstractVehicleDriver* PoliceAIModule::DriverFor(const Vehicles::VehicleComponents& vehicle) const {
    // Without a bike driver the answer is null, not the car driver.
    if (vehicle.type == VehicleType::Bike) return bikeDriver.Get();
    return CrewAIModule::DriverFor(vehicle);
}

}  // namespace App::AI
