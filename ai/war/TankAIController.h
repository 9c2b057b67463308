#pragma once

#include "ai/war/WarAIController.h"

namespace App::SpecialVehicles {
class TankManager;
}
namespace App::Vehicles::Firetruck {
class TankTowerControl;
}
namespace App::Vehicles::Tank {
class TankController;
}

namespace App::AI {

// The enemy tank's body: a drivable tank moved by its navigation agent. It turns its hull toward the agent's
// motion, feeds the tracks and the engine sound, keeps its turret on the player while it sees him and fires
// only when the turret points at him.
class TankAIController : public WarAIController {
public:
    static constexpr float DefaultWeaponRange = 20.0f;
    // The turret must point within this of the target before the guns fire, degrees.
    static constexpr float TurretTolerance = 10.0f;
    // Share of the way to the wanted heading the hull turns per second.
    static constexpr float HullTurnRate = 0.7f;

    void Move(const glm::vec3& direction) override;
    void RotateTo(const glm::vec3& position) override;
    void Attack(Engine::GameObject* target) override;
    // The mean range of its weapons; 20 m when it has none or none with a positive range.
    float GetWeaponRange() override;

    // The drive inputs gathered this frame, handed to the tracks after the machine ran.
    float Velocity() const { return velocity; }
    float Rotation() const { return rotation; }
    Vehicles::Firetruck::TankTowerControl* Tower() const { return tankTower.Get(); }

protected:
    void OnInitialize() override;
    void OnUpdate() override;

private:
    Engine::Ref<Vehicles::Firetruck::TankTowerControl> tankTower;
    Engine::Ref<Vehicles::Tank::TankController> tankController;
    Engine::Ref<SpecialVehicles::TankManager> tankManager;
    float velocity = 0.0f;
    float rotation = 0.0f;
};

}  // namespace App::AI
