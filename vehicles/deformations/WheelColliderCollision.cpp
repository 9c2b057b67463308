/*
 * Turns a trigger contact into a dent by casting a ray from the wheel towards the touched object.
 */
#include "vehicles/deformations/WheelColliderCollision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"

namespace App::Vehicles::Deformations {

void WheelColliderCollision::Start() { wheelCollider = GetComponent<Engine::WheelCollider>(); }

void WheelColliderCollision::OnTriggerEnter(Engine::Collider& other) {
    if (!wheelCollider || !wheelCollider->IsGrounded()) return;
    deformation = other.GameObject().GetComponent<Engine::MeshDeformation>();
    if (!deformation) return;
    // The ray aims at the other object's origin but needs only a surface on the way: with the
    // origin 6 away and a surface at 2, it hits. Nothing within RayLength means no dent.
    const glm::vec3 from = Transform().Position();
    Engine::RaycastHit hit;
    // Where the ray first meets anything is taken as the wheel's contact, whichever collider that is.
    if (Engine::Physics::Raycast(from, other.Transform().Position() - from, hit, RayLength))
        deformation->DeformAt(hit.point, glm::vec3(0.0f, -1.0f, 0.0f) * force);
}

}  // namespace App::Vehicles::Deformations
