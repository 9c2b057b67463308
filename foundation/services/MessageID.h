#pragma once

#include <string>

namespace App {

// The ids of the bus: per area a Root followed directly by a suffix, with no separator added. Some suffixes
// carry their own leading dot and some do not ("player.died" but "playervehicle.enter"); the ids are used
// exactly as joined.
class MessageID {
public:
    class Player {
    public:
        static inline const std::string Root = "player";
        static inline const std::string Died = Root + ".died";
        static inline const std::string Respawned = Root + ".respawned";
        static inline const std::string WeaponChanged = Root + "weapon.changed";
        static inline const std::string VehicleEnter = Root + "vehicle.enter";
        static inline const std::string VehicleLeave = Root + "vehicle.leave";
        static inline const std::string RespawnDialogClosed = Root + "respawn.dialog.closed";
    };

    class Airplane {
    public:
        static inline const std::string Root = "airplane";
        static inline const std::string Enter = Root + ".enter";
        static inline const std::string Leave = Root + ".leave";
        static inline const std::string BorderLeave = Root + ".border.leave";
        static inline const std::string BorderEnter = Root + ".border.enter";
    };

    class Dog {
    public:
        static inline const std::string Root = "dog";
        static inline const std::string Died = Root + ".died";
        static inline const std::string Revived = Root + ".revived";
        static inline const std::string LevelUp = Root + ".levelup";
    };

    class Health {
    public:
        static inline const std::string Root = "health";
        static inline const std::string Changed = Root + ".changed";
        static inline const std::string Dead = Root + ".dead";
    };

    class Shop {
    public:
        static inline const std::string Root = "shop";
        static inline const std::string ItemBought = Root + ".item.bought";
    };

    class Vehicle {
    public:
        static inline const std::string Root = "vehicle";
        static inline const std::string Enter = Root + ".enter";
        static inline const std::string Leave = Root + ".leave";
    };
};

}  // namespace App
