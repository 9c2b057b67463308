/*
 * Caches the wheel's two colliders and answers whether ground is near it. Start has to run before
 * IsGrounded, because the mask is 0 until then and selects no layer.
 */
#include "special_vehicles/airplane/AirplaneWheel.h"

#include "foundation/classification/Layers.h"
#include "foundation/physics/PhysicsUtils.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"

namespace App::Vehicles::Airplane {

void AirplaneWheel::Start() {
    collider = GetComponent<Engine::Collider>();
    wheelCollider = GetComponent<Engine::WheelCollider>();
    groundMask = 1 << Layers::Ground;
}

// A position that is not valid is one where the sphere meets the ground layer, hence the negation.
bool AirplaneWheel::IsGrounded() const {
    return !PhysicsUtils::IsValidPosition(Transform().Position(), GroundReach, groundMask);
}

}  // namespace App::Vehicles::Airplane
