/*
 * Turns a part into a free object, either when its deformation reports enough damage or when Now
 * is called. Both ways check isDroppedOff and end in Process, which sets it.
 */
#include "vehicles/deformations/DropOff.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/deformations/Destroy.h"

namespace App::Vehicles::Deformations {

namespace {
constexpr float FallenPartMass = 0.1f;
}

void DropOff::OnCreate() {
    piece = GetComponent<Engine::MeshDeformation>();
    if (piece) subscription = piece->AfterDeformation.Add(this, [this](Engine::MeshDeformation& c) { OnDeform(c); });
}

void DropOff::OnDisable() {
    if (piece) piece->AfterDeformation.Remove(subscription);
    subscription = {};
}

void DropOff::OnDeform(Engine::MeshDeformation& component) {
    // The limit itself is not enough: at 0.1, damage of exactly 0.1 leaves the part on.
    if (!isDroppedOff && component.StructuralDamage() > impactLimit) Process();
}

void DropOff::Now() {
    if (!isDroppedOff) Process();
}

// A direct call skips the isDroppedOff check; an existing Rigidbody or Destroy is reused.
void DropOff::Process() {
    Engine::GameObject& part = GameObject();
    part.SetTag(Tags::FallenVehiclePart);
    // Detached first, so the part no longer follows the vehicle when it becomes a physics body.
    part.Transform().SetParent(nullptr);
    auto* body = part.GetComponent<Engine::Rigidbody>();
    if (!body) body = part.AddComponent<Engine::Rigidbody>();
    body->SetMass(FallenPartMass);
    if (!part.GetComponent<Destroy>()) part.AddComponent<Destroy>();
    isDroppedOff = true;
}

}  // namespace App::Vehicles::Deformations
