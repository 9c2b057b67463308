#include "vehicles/VehicleExplosion.h"

#include "foundation/classification/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace App::Vehicles {

VehicleExplosion::VehicleExplosion() { Methods().Add("AddForceVehicle", &VehicleExplosion::AddForceVehicle); }

bool VehicleExplosion::IsInFire() {
    return (engineFire && engineFire->ActiveSelf()) || (secondEngineFire && secondEngineFire->ActiveSelf());
}

void VehicleExplosion::CoolDownFire() {
    if (engineFire) engineFire->SetActive(false);
    if (secondEngineFire) secondEngineFire->SetActive(false);
    lastCoolDownTime = Engine::Time::GameTime();
}

void VehicleExplosion::AddForceVehicle(float power) {
    auto* body = GetComponent<Engine::Rigidbody>();
    auto* player = Engine::FindWithTag(Tags::Player);
    if (!body || !player) return;
    body->AddForce(player->Transform().Forward() * power, Engine::ForceMode::Impulse);
    forceApplied = true;
}

}  // namespace App::Vehicles
