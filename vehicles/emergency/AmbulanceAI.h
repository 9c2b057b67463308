#pragma once

#include "vehicles/emergency/EmergencyVehicleAI.h"

namespace App::Vehicles {

// The ambulance's AI: it attends dead humans within 50 m (never skeletons, which cannot be saved), and only
// bodies make it stop.
class AmbulanceAI : public EmergencyVehicleAI {
public:
    static constexpr float FirstSearch = 6.0f;
    static constexpr float Interval = 6.0f;
    static constexpr float Brake = 18.5f;

    void OnCreate() override;

protected:
    float FirstSearchDelay() const override { return FirstSearch; }
    float SearchInterval() const override { return Interval; }
    float BrakeDistance() const override { return Brake; }
    bool SearchesWhileAttending() const override { return false; }
    AI::DeathTarget FindBody(const AI::DeathEnemiesMonitor& monitor, const glm::vec3& origin) const override;
    void LoseTrack() override;
    AI::CrewAIModule* CrewModule(Engine::GameObject& driver) const override;
};

}  // namespace App::Vehicles
