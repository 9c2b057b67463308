/*
 * Reacts once to a trigger contact with a tank's squash area. Occupants, door handles and body
 * shape are dealt with at once, while the health loss waits for a delayed call by name, which the
 * constructor makes possible by registering the method.
 */
#include "vehicles/deformations/DeformationLowQuality.h"

#include <string_view>

#include "foundation/classification/DamageTypes.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/deformations/CharactersInVehicle.h"

namespace App::Vehicles::Deformations {

namespace {
// The tank's squash area is known by its name here; the high-detail damage knows it by its tag.
constexpr std::string_view TankSquashAreaName = "tankSquashArea";
}  // namespace

DeformationLowQuality::DeformationLowQuality() { Methods().Add("LateDamage", &DeformationLowQuality::LateDamage); }

void DeformationLowQuality::Initialize() {
    VehicleDeformationBase::Initialize();
    vehicleComponents = GetComponent<VehicleComponents>();
    yScaleOrigin = Transform().LocalScale().y;
}

void DeformationLowQuality::OnTriggerEnter(Engine::Collider& other) {
    // The flag is not cleared here, so a second contact changes nothing.
    if (isTankCollision || other.GameObject().Name() != TankSquashAreaName) return;
    isTankCollision = true;
    if (charactersInVehicle) charactersInVehicle->Kill();
    DestroyDoors();
    const glm::vec3 scale = Transform().LocalScale();
    // The height is set, not multiplied: a y scale of 2 becomes 0.5, not 1.
    Transform().SetLocalScale({scale.x, yScaleSquashed, scale.z});
    if (!isWreck) Invoke("LateDamage", LateDamageDelay);
}

void DeformationLowQuality::LateDamage() {
    if (health) health->Squash(false, DamageTypes::TankSquash);
}

}  // namespace App::Vehicles::Deformations
