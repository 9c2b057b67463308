/*
 * Joins a vehicle's state, the player's button and the mounted gun. Creation finds the weapon
 * controller below and the vehicle's manager above; Start finds the aim point. From then on each
 * update checks the manager and the button, turns the handle and passes one trigger pull to the
 * controller. The pull repeats in every frame the button reads as held, and a launcher's own
 * timing limits the shots.
 */
#include "combat/guns/PlayerGunHandle.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/guns/WeaponController.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/MechManager.h"
#include "special_vehicles/TankManager.h"

namespace App::Combat {

namespace {
// The identity rotation: glm takes the w component first.
const glm::quat RestPose{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void PlayerGunHandle::OnCreate() {
    weaponController = CustomKestruneExtensions::GetComponentInChildrenSafe<WeaponController>(*this, true);
    // Off until the handle is enabled: the vehicle's controls switch it on.
    if (weaponController) weaponController->SetEnabled(false);
    using SpecialVehicles::HelicopterManager, SpecialVehicles::MechManager, SpecialVehicles::TankManager;
    switch (vehicleType) {
        case VehicleType::Mech:
            mechManager = CustomKestruneExtensions::GetComponentInParentsSafe<MechManager>(*this);
            break;
        case VehicleType::Tank:
            _tankManager = CustomKestruneExtensions::GetComponentInParentsSafe<TankManager>(*this);
            break;
        case VehicleType::Helicopter:
            helicopterManager = CustomKestruneExtensions::GetComponentInParentsSafe<HelicopterManager>(*this);
            break;
        default:
            // No other vehicle has an on/off manager for its guns: such a handle never fires.
            Engine::Debug::LogError("PlayerGunHandle on '{0}': vehicle type {1} carries no guns.", GameObject().Name(),
                                    static_cast<int>(vehicleType));
    }
}

// A vehicle may be placed before the scene's aim point is made: it is looked up once the handle first runs.
void PlayerGunHandle::Start() {
    // Without the aim point the gun still fires, along its present direction.
    if (Engine::GameObject* target = ServiceLocator::GetGameObject(Tags::VirtualTarget))
        virtualTargetTransform = &target->Transform();
}

void PlayerGunHandle::OnEnable() {
    if (weaponController) weaponController->SetEnabled(true);
}

void PlayerGunHandle::OnDisable() {
    if (weaponController) weaponController->SetEnabled(false);
}

// OnCreate looks up at most one of the three managers, so the order of these tests doesn't matter.
bool PlayerGunHandle::VehicleActive() const {
    if (const auto* manager = helicopterManager.Get()) return manager->active;
    if (const auto* manager = _tankManager.Get()) return manager->Active;
    if (const auto* manager = mechManager.Get()) return manager->IsActive();
    return false;
}

void PlayerGunHandle::Update() {
    if (!VehicleActive() || !InputUtils::GetVehicleButton(vehicleType, buttonName)) return;
    // Turning comes first so that the shot leaves along the new direction.
    Aim();
    if (weaponController) weaponController->LaunchWeapon();
}

void PlayerGunHandle::Aim() {
    const Engine::Transform* target = virtualTargetTransform.Get();
    if (!target) return;
    Engine::Transform& self = Transform();
    self.LookAt(target->Position());
    // LookAt turns freely in world space; this then cuts the turn off relative to the parent. With
    // a limit of 5 degrees, a target 20 degrees off leaves the gun at 5, while one 3 degrees off
    // is met fully.
    if (limitFixAngle)
        self.SetLocalRotation(Engine::Mathf::RotateTowards(RestPose, self.LocalRotation(), maxFixAngle));
}

}  // namespace App::Combat
