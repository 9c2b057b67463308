#pragma once

#include "ai/modules/crews/CrewAIModule.h"

namespace App::AI {

// The paramedic's duty at dead humans (never skeletons): he runs to the body, and halfway through his 5 s
// rescue brings it back to half its health; at the end of the rescue he runs to the next dead human within
// 30 m or goes back to his ambulance.
class RescuerAIModule : public CrewAIModule {
public:
    static constexpr float RescueDistance = 0.8f;
    static constexpr float HealDuration = 5.0f;
    // The revived body's share of its maximum health.
    static constexpr float RevivedHealth = 0.5f;

protected:
    float ArrivalDistance() const override { return RescueDistance; }
    NavmeshWalkerSpeed HandedOverSpeed() const override { return NavmeshWalkerSpeed::Run; }
    AI::DeathTarget FindBody(const DeathEnemiesMonitor& monitor, const glm::vec3& origin) const override;
    bool Attending() const override;
    void StartAttending() override;
    void StopAttending() override;
    void Attend() override;

private:
    DurationTimer healTimer;
};

}  // namespace App::AI
