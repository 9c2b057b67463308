#pragma once

#include "platform/core/Component.h"
#include "player/CharacterMode.h"
#include "player/VehicleDrivers.h"

namespace App {
class AdvancedFightController;
}
namespace App::Combat {
class GrenadeThrowController;
class ShotController;
}  // namespace App::Combat

namespace App::Player {

class ClimbController;
class FlyController;
class GlideController;
class PlayerController;
class RopeController;

// Tells what the player character does by asking the drivers and the action modules in a fixed priority.
// The answer is never stored: starting or stopping a module changes it at once, and callers ask again.
class CharacterModesHandler : public Engine::Behaviour {
public:
    void OnCreate() override;

    CharacterMode GetRunningMode() const;
    // Stops the road and street drivers, the helicopter and the on-foot modules. The tank, mech, airplane
    // and a glide are left running: leaving them mid-air or mid-fight is theirs to decide.
    void TryStopAll();

private:
    Engine::Ref<PlayerController> playerController;
    VehicleDrivers vehicleDrivers;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<Combat::GrenadeThrowController> grenadeThrowController;
    Engine::Ref<GlideController> glideController;
    Engine::Ref<ClimbController> climbController;
    Engine::Ref<RopeController> ropeController;
    Engine::Ref<FlyController> flyController;
};

}  // namespace App::Player
