#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {
class AirplaneManager;
}
namespace App::Vehicles::Airplane {
class AirplaneController;
}

namespace App::Player {

// The player's flying input, while the airplane's manager has it switched on: the look axes (camera pad or
// mouse) bank and pitch, the stick's sideways axis yaws, its forward axis opens and closes the throttle, and
// pulled fully back it also sets the air brakes. The reset button puts the airplane back at its spawn pose.
class PlayerAirplaneController : public Engine::Behaviour {
public:
    // The stick pulled back beyond this sets the air brakes.
    static constexpr float AirBrakesBelow = -0.8f;

    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool Flown() const;

    Engine::Ref<Vehicles::Airplane::AirplaneController> controller;
    Engine::Ref<SpecialVehicles::AirplaneManager> manager;
};

}  // namespace App::Player
