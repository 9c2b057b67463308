/*
 * Gathers the driver components below the player once at creation, and answers each vehicle
 * question by asking those drivers for their present state, so no seated flag is kept here that
 * could go stale. SittingInVehicle and GetVehicle use the five drivers looked up by type, while
 * IsSittingInAnyVehicle walks the whole list. The per-frame update only feeds the interaction
 * sensor.
 */
#include "player/PlayerMonitor.h"

#include <glm/glm.hpp>

#include "foundation/helpers/TypeNames.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/PlayerModel.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "vehicles/CarDriver.h"

namespace App::Player {

namespace {
// A driver that was not found counts as not seated, so the queries need no null tests of their
// own.
bool Seated(const Vehicles::AbstractVehicleDriver* driver) { return driver && driver->SittingInVehicle(); }
}  // namespace

void PlayerMonitor::OnCreate() {
    drivers.reserve(16);
    for (Vehicles::AbstractVehicleDriver* driver :
         GameObject().GetComponentsInChildren<Vehicles::AbstractVehicleDriver>(true))
        drivers.emplace_back(driver);
    // GetDriver searches the list filled above, so these lookups must stay after the loop.
    carDriver = GetDriver<Vehicles::CarDriver>();
    bikeDriver = GetDriver<SpecialVehicles::BikeDriver>();
    bicycleDriver = GetDriver<SpecialVehicles::BicycleDriver>();
    gyroboardDriver = GetDriver<SpecialVehicles::GyroboardDriver>();
    skateboardDriver = GetDriver<SpecialVehicles::SkateboardDriver>();
    PlayerModel* player = &ServiceLocator::GetPlayerModel();
    // The sensor gets a callback instead of a fixed transform, so each call asks the model for its
    // current one. The captured raw pointer requires the model to outlive the sensor's use of it.
    interactiveObjectSensor.Initialize([player] { return player->Transform(); });
}

void PlayerMonitor::Update() { interactiveObjectSensor.Update(Engine::Time::DeltaTime()); }

template <class T>
T* PlayerMonitor::GetDriver() const {
    // The first driver in list order that is a T, or derives from it, wins; with no match the
    // error is logged and the field stays null.
    for (const auto& driver : drivers)
        if (auto* found = dynamic_cast<T*>(driver.Get())) return found;
    Engine::Debug::LogError("Driver '{0}' not found on Player", TypeNames::Of<T>());
    return nullptr;
}

float PlayerMonitor::GetDistance(const glm::vec3& positionFrom) const {
    return glm::distance(positionFrom, Transform().Position());
}

bool PlayerMonitor::SittingInVehicle() const {
    if (!carDriver) return false;
    return Seated(carDriver.Get()) || Seated(bikeDriver.Get()) || Seated(bicycleDriver.Get()) ||
           Seated(gyroboardDriver.Get()) || Seated(skateboardDriver.Get());
}

bool PlayerMonitor::IsSittingInAnyVehicle() const {
    for (const auto& driver : drivers)
        if (Seated(driver.Get())) return true;
    return false;
}

// The array order decides when several drivers have a vehicle: car before bike, skateboard last.
// Being seated is not tested, so a non-null result does not imply SittingInVehicle.
Vehicles::VehicleComponents* PlayerMonitor::GetVehicle() const {
    const Vehicles::AbstractVehicleDriver* ordered[] = {carDriver.Get(), bikeDriver.Get(), bicycleDriver.Get(),
                                                         gyroboardDriver.Get(), skateboardDriver.Get()};
    for (const auto* driver : ordered)
        if (driver && driver->Vehicle()) return driver->Vehicle();
    return nullptr;
}

}  // namespace App::Player
