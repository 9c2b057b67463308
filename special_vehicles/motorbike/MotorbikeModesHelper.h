#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

class PlayerMotorbikeController;

enum class MotorbikMode { EmptyStanding = 0, Player = 1, AI = 2 };

// Keeps the motorbike's own record of who rides it. The real switching between nobody, the player and the AI
// goes through the bike's VehicleModesHandler, so the mode stays EmptyStanding.
class MotorbikeModesHelper : public Engine::Behaviour {
public:
    MotorbikMode Mode() const { return mode; }

    void OnCreate() override;

    // Turns the player's input on directly.
    void SetPlayerMode();

private:
    MotorbikMode mode = MotorbikMode::EmptyStanding;
    Engine::Ref<PlayerMotorbikeController> playerMotorbikeController;
};

}  // namespace App::SpecialVehicles
