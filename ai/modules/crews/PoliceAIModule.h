#pragma once

#include "ai/modules/crews/CrewAIModule.h"

namespace App::SpecialVehicles {
class BikeDriver;
}

namespace App::AI {

// The police officer's duty at dead bodies and skeletons: he walks up to the body, investigates it in one of
// two poses, switching between them every few seconds, until the body is gone, then takes the next one within
// 30 m or goes back to his car or motorbike.
class PoliceAIModule : public CrewAIModule {
public:
    static constexpr float InvestigateDistance = 2.0f;
    static constexpr float MinPoseDuration = 4.0f;
    static constexpr float MaxPoseDuration = 6.0f;

    void OnCreate() override;

protected:
    float ArrivalDistance() const override { return InvestigateDistance; }
    NavmeshWalkerSpeed HandedOverSpeed() const override { return NavmeshWalkerSpeed::Walk; }
    AI::DeathTarget FindBody(const DeathEnemiesMonitor& monitor, const glm::vec3& origin) const override;
    bool Attending() const override;
    void StartAttending() override;
    void StopAttending() override;
    void Attend() override;
    Vehicles::AbstractVehicleDriver* DriverFor(const Vehicles::VehicleComponents& vehicle) const override;

private:
    Engine::Ref<SpecialVehicles::BikeDriver> bikeDriver;
    DurationTimer blendInvestigateTimer;
};

}  // namespace App::AI
