/*
 * Asks physics whether a box turned with this component is free of colliders on the given layers,
 * and draws the same bounds as an editor gizmo.
 */
#include "special_vehicles/airplane/ai/BoundsValidator.h"

#include "foundation/devtools/GizmoUtils.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace App::Vehicles::Airplane::AI {

bool BoundsValidator::Validate(int layerMask) {
    // The buffer holds ten colliders, which is enough however many overlap, because only a count
    // of 0 matters.
    return Engine::Physics::OverlapBoxNonAlloc(Transform().Position() + bounds.center, bounds.extents, colliders,
                                               Transform().Rotation(), layerMask,
                                               Engine::QueryTriggerInteraction::Ignore) == 0;
}

void BoundsValidator::OnDrawGizmosSelected() const { GizmoUtils::DrawBounds(Transform(), bounds, color); }

}  // namespace App::Vehicles::Airplane::AI
