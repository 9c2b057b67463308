#pragma once

namespace Engine {
class GameObject;
}
namespace App::Vehicles {
class VehicleComponents;
}

namespace App::Player {

// Tells whether a deed done to an NPC is the player's own: only those raise his wanted level. Police
// officers, other NPCs and dogs hurt people too, and a crash throws riders off by itself.
class CrimeAuthor {
public:
    // The aggressor is the player's character or a part of it.
    static bool IsPlayer(const Engine::GameObject* aggressor);
    // The aggressor is a vehicle the player drives.
    static bool IsPlayerDrivenVehicle(const Engine::GameObject* aggressor);
    // The player's character is getting into or sits in that vehicle: taking it from its driver.
    static bool IsTakenByPlayer(const Vehicles::VehicleComponents* vehicle);
};

}  // namespace App::Player
