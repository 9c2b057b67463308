#pragma once

#include "platform/core/Component.h"
#include "player/CharacterMode.h"

namespace App::Vehicles {
class AbstractVehicleDriver;
class CarDriver;
}  // namespace App::Vehicles

namespace App::SpecialVehicles {
class AirplaneDriver;
class BicycleDriver;
class BikeDriver;
class GyroboardDriver;
class HelicopterDriver;
class MechDriver;
class SkateboardDriver;
class TankDriver;
}  // namespace App::SpecialVehicles

namespace App {
class AdvancedFightController;
}

namespace App::Player {

class GlideController;
class PlayerController;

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
    Engine::Ref<SpecialVehicles::BikeDriver> bikeDriver;
    Engine::Ref<Vehicles::CarDriver> carDriver;
    Engine::Ref<SpecialVehicles::BicycleDriver> bicycleDriver;
    Engine::Ref<SpecialVehicles::GyroboardDriver> gyroboardDriver;
    Engine::Ref<SpecialVehicles::SkateboardDriver> skateboardDriver;
    Engine::Ref<SpecialVehicles::HelicopterDriver> helicopterDriver;
    Engine::Ref<SpecialVehicles::TankDriver> tankDriver;
    Engine::Ref<SpecialVehicles::MechDriver> mechDriver;
    Engine::Ref<SpecialVehicles::AirplaneDriver> airplaneDriver;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<GlideController> glideController;
};

}  // namespace App::Player
