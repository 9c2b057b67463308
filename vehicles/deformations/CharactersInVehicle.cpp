/*
 * Empties a vehicle and kills whoever sat in it. Kill takes each seat in two passes: first the
 * occupant the hub has on record, then a character found among the seat's children, who is written
 * into the hub so that the same removal serves him too. Start has to fetch the hub beforehand;
 * without one, Kill does nothing.
 */
#include "vehicles/deformations/CharactersInVehicle.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles::Deformations {

namespace {
constexpr int DeathDamageType = 0;

// Accepts null, which is what an empty seat passes in; a character without Health is left as he
// is.
void KillCharacter(Engine::Transform* character) {
    if (!character) return;
    if (auto* health = character->GameObject().GetComponent<Health>()) health->Kill(DeathDamageType);
}
}  // namespace

void CharactersInVehicle::Start() { vehicleComponents = GetComponent<VehicleComponents>(); }

void CharactersInVehicle::Kill() {
    if (!vehicleComponents) return;
    KillDriver();
    // A character getting in sits on the seat before the hub knows him as its driver.
    if (Engine::Transform* boarding = SeatedCharacter(vehicleComponents->sitPoint.Get())) {
        vehicleComponents->driver = boarding;
        KillDriver();
    }
    KillPassenger();
    if (Engine::Transform* boarding = SeatedCharacter(vehicleComponents->passengerSitPoint.Get())) {
        vehicleComponents->passenger = boarding;
        KillPassenger();
    }
}

void CharactersInVehicle::KillDriver() {
    // Read before the kick-off, so that the kill doesn't depend on what the hub holds afterwards.
    Engine::Transform* driver = vehicleComponents->driver.Get();
    vehicleComponents->KickOffCurrentDriver(true, false);
    KillCharacter(driver);
}

void CharactersInVehicle::KillPassenger() {
    Engine::Transform* passenger = vehicleComponents->passenger.Get();
    vehicleComponents->KickOffPassenger(true);
    KillCharacter(passenger);
}

Engine::Transform* CharactersInVehicle::SeatedCharacter(const Engine::Transform* seat) {
    if (!seat) return nullptr;
    for (Engine::Transform* child : seat->Children()) {
        const std::string& tag = child->GameObject().Tag();
        if (tag == Tags::Player || tag == Tags::Enemy) return child;
    }
    return nullptr;
}

}  // namespace App::Vehicles::Deformations
