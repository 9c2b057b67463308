/*
 * Finds arrival points for mechs, adding a check of the way down for those with a jetpack.
 * FindPosition gives the base search a Validate that casts a sphere from the drop height to the
 * candidate, and raises the accepted point to that height.
 */
#include "ai/AIMechSpawner.h"

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "special_vehicles/mech/MechJetpack.h"

namespace App::AI {

namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

// The city's streets and fields are built on the "Default" layer, not on "Ground": both count as the ground a
// mech lands on, or no airborne mech would ever find a place in the city.
bool IsGround(int layer) { return layer == Layers::Ground || layer == Layers::Default; }
}  // namespace

void AIMechSpawner::OnInitialized() {
    // Climbable and Impact are not landing ground, but the cast has to see them to notice what
    // blocks the way.
    layerMask = 1 << Layers::Ground | 1 << Layers::Default | 1 << Layers::Climbable | 1 << Layers::Impact;
}

glm::vec3 AIMechSpawner::FindPosition(AIController& templateController, const NavMeshUtils::ScanInput& input) {
    if (!templateController.GetComponentInChildren<SpecialVehicles::MechJetpack>(true))
        return AIVehicleSpawner::FindPosition(templateController, input);
    NavMeshUtils::ScanInput airborne = input;
    airborne.Validate = [this](const glm::vec3& point) { return ValidateCandidateCallback(point); };
    const glm::vec3 landing = AIVehicleSpawner::FindPosition(templateController, airborne);
    // A zero result is passed on as it is: raised by 30 it would become (0, 30, 0) and no longer
    // compare equal to zero.
    return landing == glm::vec3(0.0f) ? landing : landing + Up * AirborneOffset;
}

bool AIMechSpawner::ValidateCandidateCallback(const glm::vec3& landingPoint) {
    return CheckLandingPath(landingPoint + Up * AirborneOffset, landingPoint);
}

bool AIMechSpawner::CheckLandingPath(const glm::vec3& spawnPosition, const glm::vec3& landingPosition) {
    const glm::vec3 way = landingPosition - spawnPosition;
    const float distance = glm::length(way);
    const int count = Engine::Physics::SphereCastNonAlloc(spawnPosition, LandingPathRadius, way, hits, distance, layerMask,
                                                          Engine::QueryTriggerInteraction::Ignore);
    const Engine::RaycastHit* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        // The nearest hit is picked by distance, whatever the order in the buffer: a roof at 12
        // beats the street at 26, and the point is refused.
        if (!nearest || hit.distance <= nearest->distance) nearest = &hit;
    }
    return nearest && IsGround(nearest->GameObject()->Layer());
}

}  // namespace App::AI
