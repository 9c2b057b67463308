#pragma once

#include "vehicles/emergency/EmergencyVehicleAI.h"

namespace App::AI {
class AIScanner;
}
namespace App::Player {
class CrimeManager;
}

namespace App::Vehicles {

// The police car's (and police motorbike's) AI: it attends dead bodies and skeletons within 50 m, and it
// also stops and sends its officer out, with its own track of the player, when the player is wanted with
// three stars or more and the car's perception tracks him.
class PoliceCarAI : public EmergencyVehicleAI {
public:
    static constexpr float FirstSearch = 2.0f;
    static constexpr float Interval = 5.0f;
    static constexpr float Brake = 17.0f;
    // Stars above this send the officer after a player the car sees.
    static constexpr int ChaseStars = 2;

    void OnCreate() override;

protected:
    float FirstSearchDelay() const override { return FirstSearch; }
    float SearchInterval() const override { return Interval; }
    float BrakeDistance() const override { return Brake; }
    bool SearchesWhileAttending() const override { return true; }
    AI::DeathTarget FindBody(const AI::DeathEnemiesMonitor& monitor, const glm::vec3& origin) const override;
    bool ChaseHolds() const override;
    AbstractVehicleDriver* DriverComponent(Engine::GameObject& driver) const override;
    AI::CrewAIModule* CrewModule(Engine::GameObject& driver) const override;
    void OnDriverSentOut(Engine::GameObject& driver) override;
    void FindServices() override;

private:
    Engine::Ref<AI::AIScanner> scanner;
    Engine::Ref<Player::CrimeManager> crimeManager;
};

}  // namespace App::Vehicles
