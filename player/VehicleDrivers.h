#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"
#include "player/CharacterMode.h"

namespace Engine {
class GameObject;
}

namespace App::Vehicles {
class AbstractVehicleDriver;
}

namespace App::Player {

// How a driver is found on the character: a logged lookup for a part the character cannot do without, a
// silent one for a part it may lack.
enum class DriverLookup { Logged, Optional };

// One vehicle driver of the player character and what the controller and the modes handler make of it.
struct VehicleDriverEntry {
    // The driver's own DriverType(); one driver per kind.
    VehicleType kind;
    // The mode the character is in while this driver runs.
    CharacterMode mode;
    // The controller drives all of them, so a missing one is a set-up error of the player.
    DriverLookup controllerLookup;
    // The modes handler also serves humanoids that carry only the road and street drivers.
    DriverLookup modesLookup;
    // Position in the Vehicle button's try order, from 0.
    int vehicleButtonRank;
    // Position in the modes handler's priority, from 0.
    int modePriorityRank;
    // Stop-all (shopping) leaves the tank, mech and airplane running: stepping out of them mid-air or
    // mid-fight is theirs to decide.
    bool stoppedByStopAll;
    // The airplane does not count: the laser eyes may fire from it.
    bool countsAsVehicleUse;
};

// In the order the character declares them. The two orders answer different questions. Each driver enters
// only a vehicle of its own kind, so the Vehicle button's order never changes which vehicle is entered, only
// which drivers are asked before it: the tank is asked last. The modes' priority does decide: when two drivers
// report running, the higher one is the character's mode, and there the tank ranks right after the helicopter,
// before the mech and the airplane.
// Columns: kind, mode, controller lookup, modes lookup, button rank, priority rank, stopped by stop-all,
// counts as vehicle use.
inline constexpr std::array<VehicleDriverEntry, 9> VehicleDriverTable{{
    {VehicleType::Bike, CharacterMode::Bike, DriverLookup::Logged, DriverLookup::Logged, 0, 0, true, true},
    {VehicleType::Car, CharacterMode::Car, DriverLookup::Logged, DriverLookup::Logged, 1, 1, true, true},
    {VehicleType::Bicycle, CharacterMode::Bicycle, DriverLookup::Logged, DriverLookup::Logged, 2, 2, true, true},
    {VehicleType::Gyroboard, CharacterMode::Gyroboard, DriverLookup::Logged, DriverLookup::Logged, 3, 3, true, true},
    {VehicleType::Skateboard, CharacterMode::Skateboard, DriverLookup::Logged, DriverLookup::Logged, 4, 4, true,
     true},
    {VehicleType::Helicopter, CharacterMode::Helicopter, DriverLookup::Logged, DriverLookup::Optional, 5, 5, true,
     true},
    {VehicleType::Tank, CharacterMode::Tank, DriverLookup::Logged, DriverLookup::Optional, 8, 6, false, true},
    {VehicleType::Mech, CharacterMode::Mech, DriverLookup::Logged, DriverLookup::Optional, 6, 7, false, true},
    {VehicleType::Airplane, CharacterMode::Airplane, DriverLookup::Logged, DriverLookup::Optional, 7, 8, false,
     false},
}};

using VehicleDriverOrder = std::array<VehicleDriverEntry, VehicleDriverTable.size()>;

namespace Detail {
// The table sorted by one of its ranks; every rank must be used once.
constexpr VehicleDriverOrder SortedBy(int VehicleDriverEntry::*rank) {
    VehicleDriverOrder sorted = VehicleDriverTable;
    std::sort(sorted.begin(), sorted.end(),
              [rank](const VehicleDriverEntry& a, const VehicleDriverEntry& b) { return a.*rank < b.*rank; });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i].*rank != static_cast<int>(i))
            throw std::logic_error("a rank of the vehicle driver table is missing or doubled");
    return sorted;
}
}  // namespace Detail

// The order in which the Vehicle button tries to enter a vehicle: the first driver that runs wins.
inline constexpr VehicleDriverOrder VehicleButtonOrder = Detail::SortedBy(&VehicleDriverEntry::vehicleButtonRank);
// The order in which the modes handler asks the drivers what the character does: the first running one wins.
inline constexpr VehicleDriverOrder ModePriorityOrder = Detail::SortedBy(&VehicleDriverEntry::modePriorityRank);

// The entry whose driver runs in this mode; null for a mode on foot.
constexpr const VehicleDriverEntry* VehicleDriverForMode(CharacterMode mode) {
    for (const VehicleDriverEntry& entry : VehicleDriverTable)
        if (entry.mode == mode) return &entry;
    return nullptr;
}

// The vehicle drivers one character carries, found once by kind.
class VehicleDrivers {
public:
    // Adds one driver of every kind of the table, in the table's order.
    static void AddTo(Engine::GameObject& character);

    // Looks every driver of the table up, each as the given column of its entry says.
    void Find(const Engine::GameObject& character, DriverLookup VehicleDriverEntry::*lookup);

    // The driver of that kind, or null when the character has none.
    Vehicles::AbstractVehicleDriver* Of(VehicleType kind) const;

    // The character's driver component of that kind, looked up now; a kind outside the table is an error.
    static Vehicles::AbstractVehicleDriver* FindOn(const Engine::GameObject& character, VehicleType kind,
                                                   DriverLookup how);

private:
    // In the table's order.
    std::array<Engine::Ref<Vehicles::AbstractVehicleDriver>, VehicleDriverTable.size()> drivers;
};

}  // namespace App::Player
