/*
 * Adds a clearance test to the base spawner's search for a position. FindPosition copies the scan
 * input, sets CheckSpawnPosition as its Validate and leaves the caller's input unchanged.
 */
#include "ai/AITankSpawner.h"

#include "foundation/classification/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace App::AI {

void AITankSpawner::OnInitialized() {
    // Ground and Default stay out of the mask: a 3 m sphere around a point on the street would
    // touch the street itself.
    layerMask = 1 << Layers::Climbable | 1 << Layers::Impact | 1 << Layers::Enemy | 1 << Layers::Player;
}

glm::vec3 AITankSpawner::FindPosition(AIController& templateController, const NavMeshUtils::ScanInput& input) {
    NavMeshUtils::ScanInput checked = input;
    checked.Validate = [this, &templateController](const glm::vec3& point) {
        return CheckSpawnPosition(point, templateController);
    };
    return AIVehicleSpawner::FindPosition(templateController, checked);
}

bool AITankSpawner::CheckSpawnPosition(const glm::vec3& point, const AIController& templateController) {
    const Engine::Transform& own = templateController.Transform();
    const int count = Engine::Physics::OverlapSphereNonAlloc(point, Clearance, colliders, layerMask,
                                                             Engine::QueryTriggerInteraction::Ignore);
    // One foreign collider is enough to refuse the point; with no overlap at all the loop is
    // skipped and the point is accepted.
    for (int i = 0; i < count; ++i)
        if (!colliders[static_cast<std::size_t>(i)]->Transform().IsChildOf(own)) return false;
    return true;
}

}  // namespace App::AI
