#include "player/wanted/CrimeAuthor.h"

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/VehicleDrivers.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::Player {

// The player's character carries the tag on its root; what it holds hangs below it. A seated player hangs
// below his vehicle, so the walk stops at the first tagged object.
bool CrimeAuthor::IsPlayer(const Engine::GameObject* aggressor) {
    for (const Engine::Transform* at = aggressor ? &aggressor->Transform() : nullptr; at; at = at->Parent())
        if (at->GameObject().Tag() == Tags::Player) return true;
    return false;
}

bool CrimeAuthor::IsPlayerDrivenVehicle(const Engine::GameObject* aggressor) {
    const auto* vehicle = aggressor ? aggressor->GetComponent<Vehicles::VehicleComponents>() : nullptr;
    return vehicle && vehicle->driver && vehicle->driver->GameObject().Tag() == Tags::Player;
}

bool CrimeAuthor::IsTakenByPlayer(const Vehicles::VehicleComponents* vehicle) {
    const Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player, false);
    if (!vehicle || !player) return false;
    for (VehicleType kind : {VehicleType::Car, VehicleType::Bike, VehicleType::Bicycle})
        if (const auto* driver = VehicleDrivers::FindOn(*player, kind, DriverLookup::Optional))
            if (driver->Running() && driver->Vehicle() == vehicle) return true;
    return false;
}

}  // namespace App::Player
