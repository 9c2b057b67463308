/*
 * Applies a single explosion force centred on the object's own position; without a rigid body
 * nothing happens.
 */
#include "combat/odkopVehicle.h"

#include "platform/physics/Rigidbody.h"

namespace App::Combat {

void odkopVehicle::Start() {
    if (auto* body = GetComponent<Engine::Rigidbody>())
        body->AddExplosionForce(power, Transform().Position(), radius, UpwardsModifier);
}

}  // namespace App::Combat
