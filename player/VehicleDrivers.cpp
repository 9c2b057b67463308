/*
 * Maps each vehicle kind to its driver component, adds those components to a character and finds
 * them again. WithDriverClass turns the run-time kind into a compile-time class and hands it to a
 * generic lambda as a type_identity value, so adding and looking up share one switch. The found
 * drivers are stored by their position in VehicleDriverTable, and Of relies on that same order, so
 * Find has to run before Of can give a driver.
 */
#include "player/VehicleDrivers.h"

#include <type_traits>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/text/Format.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/TankDriver.h"
#include "vehicles/CarDriver.h"

namespace App::Player {

namespace {

// The one place that knows the driver class of each kind: calls visit with std::type_identity of it.
template <class Visit>
Vehicles::AbstractVehicleDriver* WithDriverClass(VehicleType kind, Visit&& visit) {
    switch (kind) {
        case VehicleType::Bike: return visit(std::type_identity<SpecialVehicles::BikeDriver>{});
        case VehicleType::Car: return visit(std::type_identity<Vehicles::CarDriver>{});
        case VehicleType::Bicycle: return visit(std::type_identity<SpecialVehicles::BicycleDriver>{});
        case VehicleType::Gyroboard: return visit(std::type_identity<SpecialVehicles::GyroboardDriver>{});
        case VehicleType::Skateboard: return visit(std::type_identity<SpecialVehicles::SkateboardDriver>{});
        case VehicleType::Helicopter: return visit(std::type_identity<SpecialVehicles::HelicopterDriver>{});
        case VehicleType::Tank: return visit(std::type_identity<SpecialVehicles::TankDriver>{});
        case VehicleType::Mech: return visit(std::type_identity<SpecialVehicles::MechDriver>{});
        case VehicleType::Airplane: return visit(std::type_identity<SpecialVehicles::AirplaneDriver>{});
    }
    // Reached for a kind without a case above, so a table entry with such a kind makes AddTo and
    // Find throw.
    throw std::invalid_argument(Engine::Format("No vehicle driver for vehicle type {0}", static_cast<int>(kind)));
}

template <class Driver>
Vehicles::AbstractVehicleDriver* Lookup(const Engine::GameObject& character, DriverLookup how) {
    return how == DriverLookup::Logged ? CustomKestruneExtensions::GetComponentSafe<Driver>(character)
                                       : character.GetComponent<Driver>();
}

// Returns the table size for a kind that is not listed; callers must check before indexing.
constexpr std::size_t IndexOf(VehicleType kind) {
    for (std::size_t i = 0; i < VehicleDriverTable.size(); ++i)
        if (VehicleDriverTable[i].kind == kind) return i;
    return VehicleDriverTable.size();
}

}  // namespace

void VehicleDrivers::AddTo(Engine::GameObject& character) {
    for (const VehicleDriverEntry& entry : VehicleDriverTable) {
        WithDriverClass(entry.kind, [&](auto driverClass) -> Vehicles::AbstractVehicleDriver* {
            return character.AddComponent<typename decltype(driverClass)::type>();
        });
    }
}

void VehicleDrivers::Find(const Engine::GameObject& character, DriverLookup VehicleDriverEntry::*lookup) {
    // The member pointer picks which lookup mode of an entry applies, so one table serves callers
    // with different logging needs. Each slot is overwritten, also when nothing is found.
    for (std::size_t i = 0; i < VehicleDriverTable.size(); ++i)
        drivers[i] = FindOn(character, VehicleDriverTable[i].kind, VehicleDriverTable[i].*lookup);
}

// Searches the character afresh and stores nothing. A kind without a driver class throws here,
// while Of answers null for a kind the table does not list.
Vehicles::AbstractVehicleDriver* VehicleDrivers::FindOn(const Engine::GameObject& character, VehicleType kind,
                                                        DriverLookup how) {
    return WithDriverClass(kind, [&](auto driverClass) {
        return Lookup<typename decltype(driverClass)::type>(character, how);
    });
}

Vehicles::AbstractVehicleDriver* VehicleDrivers::Of(VehicleType kind) const {
    const std::size_t index = IndexOf(kind);
    return index < drivers.size() ? drivers[index].Get() : nullptr;
}

}  // namespace App::Player
