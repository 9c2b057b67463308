/*
 * Fills the record of one piece from its instance id, collider and deformation component.
 */
#include "vehicles/deformations/DeformationData.h"

#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/Collider.h"

namespace App::Vehicles::Deformations {

DeformationData::DeformationData(Engine::MeshDeformation& piece)
    : uid(piece.InstanceId()), collider(piece.GetComponent<Engine::Collider>()), component(&piece) {
    MeasureColliderVolume();
}

void DeformationData::MeasureColliderVolume() {
    // Without a collider the volume stays as it was; bounds of 2 x 1 x 0.5 give 1.
    if (!collider) return;
    glm::vec3 size = collider->WorldBounds().Size();
    colliderVolume = size.x * size.y * size.z;
}

}  // namespace App::Vehicles::Deformations
