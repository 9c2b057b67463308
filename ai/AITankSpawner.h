#pragma once

#include <array>

#include "ai/AIVehicleSpawner.h"

namespace Engine {
class Collider;
}

namespace App::AI {

// The scene's spawner of enemy tanks: a tank arrives only where nothing solid, climbable, no enemy and not the
// player stands within 3 m of its point.
class AITankSpawner : public AIVehicleSpawner {
public:
    static constexpr float Clearance = 3.0f;

    // The point is free of every collider of the checked layers but the template's own.
    bool CheckSpawnPosition(const glm::vec3& point, const AIController& templateController);

protected:
    VehicleCategory GetCategory() const override { return VehicleCategory::TankAI; }
    void OnInitialized() override;
    glm::vec3 FindPosition(AIController& templateController, const NavMeshUtils::ScanInput& input) override;

private:
    int layerMask = 0;
    std::array<Engine::Collider*, 32> colliders{};
};

}  // namespace App::AI
