#pragma once

#include <string>

#include "foundation/classification/VehicleType.h"
#include "platform/core/Component.h"

namespace App::SpecialVehicles {
class HelicopterManager;
class MechManager;
class TankManager;
}  // namespace App::SpecialVehicles

namespace App::Combat {

class WeaponController;

// The player's trigger of a gun mounted on a helicopter, tank or mech: while the vehicle is switched on and the
// vehicle weapon button is held, the gun turns to the crosshair's virtual target and fires. Its weapon controller
// is on exactly while the handle is enabled, so the vehicle's controls switch the guns with themselves.
class PlayerGunHandle : public Engine::Behaviour {
public:
    // The on-screen control of the vehicle weapon; at a desktop it picks which of the vehicle's two fire
    // buttons this gun answers.
    std::string buttonName = "MiniGunButton";
    // Picks the on/off manager and the pair of weapon buttons.
    App::VehicleType vehicleType = App::VehicleType::Helicopter;
    // A turret that may only turn a little away from its rest pose.
    bool limitFixAngle = false;
    float maxFixAngle = 5.0f;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    WeaponController* GetWeaponController() const { return weaponController.Get(); }

private:
    bool VehicleActive() const;
    void Aim();

    Engine::Ref<WeaponController> weaponController;
    Engine::Ref<SpecialVehicles::HelicopterManager> helicopterManager;
    Engine::Ref<SpecialVehicles::TankManager> _tankManager;
    Engine::Ref<SpecialVehicles::MechManager> mechManager;
    Engine::Ref<Engine::Transform> virtualTargetTransform;
};

}  // namespace App::Combat
