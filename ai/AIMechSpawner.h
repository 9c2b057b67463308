#pragma once

#include <array>

#include "ai/AIVehicleSpawner.h"
#include "platform/physics/RaycastHit.h"

namespace App::AI {

// The scene's spawner of enemy mechs. A walking mech arrives on the mesh point as it is; one with a jetpack
// arrives by air, AirborneOffset above a landing point whose way down meets the ground (the "Ground" or the
// "Default" layer) before anything climbable or solid (no bridge, roof or tree over it).
class AIMechSpawner : public AIVehicleSpawner {
public:
    static constexpr float LandingPathRadius = 4.0f;

    float AirborneOffset = 30.0f;

    // The sphere cast from the drop point down to the landing point first meets the ground; meeting nothing is
    // no clear way either.
    bool CheckLandingPath(const glm::vec3& spawnPosition, const glm::vec3& landingPosition);

protected:
    VehicleCategory GetCategory() const override { return VehicleCategory::MechAI; }
    void OnInitialized() override;
    glm::vec3 FindPosition(AIController& templateController, const NavMeshUtils::ScanInput& input) override;

private:
    bool ValidateCandidateCallback(const glm::vec3& landingPoint);

    int layerMask = 0;
    std::array<Engine::RaycastHit, 4> hits{};
};

}  // namespace App::AI
