#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::SpecialVehicles {
class TankManager;
}
namespace App::Vehicles::Firetruck {
class Cannon;
class TankTowerControl;
}  // namespace App::Vehicles::Firetruck

namespace App::Vehicles::Tank {

// The player's hold on the tank's turret: while the tank is switched on, the turret follows the player's camera
// and its jet cannon, when it carries one, fires while the minigun button is held; once the tank is off, the
// turret stops where it is and the jet is hidden.
class PlayerTankTowerControl : public Engine::Behaviour {
public:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    Engine::Ref<SpecialVehicles::TankManager> tankManager;
    Engine::Ref<Firetruck::TankTowerControl> towerControl;
    Engine::Ref<Firetruck::Cannon> cannon;
};

}  // namespace App::Vehicles::Tank
