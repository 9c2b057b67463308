/*
 * Moves a vehicle's occupants out through their own driver components and answers questions about
 * its speed, its driver's collider and its AI rider. The kick-outs find the component, pass the
 * call on and return it, so a null result tells the caller that nobody was reached.
 */
#include "vehicles/VehicleComponents.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/VehicleDrivers.h"
#include "special_vehicles/street/AIBicycleController.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/CarDriver.h"

namespace App::Vehicles {

namespace {

// The kinds the drivers know; a value read from data outside them falls to the tank's driver.
VehicleType DriverKindOf(VehicleType type) {
    switch (type) {
        case VehicleType::Car:
        case VehicleType::Bike:
        case VehicleType::Helicopter:
        case VehicleType::Bicycle:
        case VehicleType::Gyroboard:
        case VehicleType::Skateboard:
        case VehicleType::Mech:
        case VehicleType::Airplane: return type;
        case VehicleType::Tank: break;
    }
    return VehicleType::Tank;
}

}  // namespace

AbstractVehicleDriver* VehicleComponents::KickOffCurrentDriver(bool relocateCharacter, bool relocateForward) {
    if (!driver) return nullptr;
    AbstractVehicleDriver* kicked =
        Player::VehicleDrivers::FindOn(driver->GameObject(), DriverKindOf(type), Player::DriverLookup::Logged);
    if (kicked) kicked->HandleKickOutOffVehicle(relocateCharacter, relocateForward);
    return kicked;
}

CarDriver* VehicleComponents::KickOffPassenger(bool relocateCharacter) {
    if (!passenger) return nullptr;
    // Unlike the driver's seat, the vehicle's kind plays no part: a passenger is always handled by
    // his car driver component.
    auto* kicked = passenger->GetComponent<CarDriver>();
    if (kicked) kicked->HandleKickOutOffVehicle(relocateCharacter, false);
    return kicked;
}

bool VehicleComponents::OpenableVelocity() const {
    const auto* body = GetComponent<Engine::Rigidbody>();
    if (!body) return true;
    const double metresPerSecond = glm::length(glm::dvec3(body->Velocity()));
    // A factor of 3.6 turns m/s into km/h: 1.1 m/s gives 3.96 and passes, 1.2 m/s gives 4.32 and
    // does not. A vehicle without a rigidbody always passes.
    return metresPerSecond * 3.6 < 4.0;
}

IFollowingVehicle* VehicleComponents::GetFollowingVehicle() {
    if (followingVehicle) return followingVehicle.Get();
    IFollowingVehicle* rider = nullptr;
    if (type == VehicleType::Gyroboard || type == VehicleType::Skateboard)
        rider = aiGyroboardController.Get();
    else if (type == VehicleType::Bicycle)
        rider = aIBicycleController.Get();
    // Only a found rider is cached, so a call made before the reference is set does not block
    // later ones.
    if (rider) followingVehicle = rider;
    return rider;
}

Engine::GameObject* VehicleComponents::GetPersonByCollider(const Engine::Collider* collider) const {
    // The null test on the collider comes first, since a null argument would otherwise equal an
    // unset driverCollider.
    if (!collider || !driver || driverCollider.Get() != collider) return nullptr;
    return &driver->GameObject();
}

}  // namespace App::Vehicles
