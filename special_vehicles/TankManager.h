#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Vehicles::Firetruck {
class TankTowerControl;
}
namespace App::Vehicles::Tank {
class TankController;
}

namespace App::SpecialVehicles {

// The tank's on/off switch: while Active the tank takes the player's (or its AI's) control. Its presence marks an
// object as a tank: a car it drives into is softened and crushed, and its mounted guns fire only while it is on.
class TankManager : public Engine::Behaviour {
public:
    // What the tank carries, so that its screen offers the matching fire buttons.
    bool HasMinigun = false;
    bool HasRockets = false;
    // A wheeled tank is driven through its car physics (its VehicleModesHandler) instead of the tracks.
    bool HasTires = false;
    // Set by Activate, and directly by an enemy tank's AI, which never activates it.
    bool Active = false;
    // Whoever drives it: credited with the tank's acid hits.
    Engine::Ref<Engine::GameObject> Owner;

    void OnCreate() override;

    void Activate();
    void Deactivate();

private:
    // The mounted guns are on exactly while the tank is switched on by its driver.
    void SwitchGuns(bool on);

    Engine::Ref<Vehicles::Tank::TankController> tankController;
    Engine::Ref<Vehicles::Firetruck::TankTowerControl> towerControl;
};

}  // namespace App::SpecialVehicles
