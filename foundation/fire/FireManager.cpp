/*
 * Puts a fire out once enough cooling has added up, going through the vehicle's component when
 * there is one and the scene's fire object otherwise.
 */
#include "foundation/fire/FireManager.h"

namespace App {

void FireManager::OnCreate() { vehicleExplosion = GetComponent<IVehicleFire>(); }

void FireManager::Update() {
    if (!IsInFire()) currentExtinguishDuration = -1.0f;
}

bool FireManager::IsInFire() {
    if (vehicleExplosion) return vehicleExplosion->IsInFire();
    return wreckFire && wreckFire->ActiveInHierarchy();
}

bool FireManager::IsWreck() const {
    if (vehicleExplosion) return vehicleExplosion->IsExploded();
    // The fire object stays set after it is switched off, so a wreck that was put out is still a
    // wreck.
    return static_cast<bool>(wreckFire);
}

bool FireManager::CoolDown(float deltaTime) {
    // The -1 marker is raised to 0 so that it does not lengthen the count: two calls of 1.5 reach
    // 3 and put the fire out.
    if (currentExtinguishDuration < 0.0f) currentExtinguishDuration = 0.0f;
    currentExtinguishDuration += deltaTime;
    if (currentExtinguishDuration < MinimalEstinguishTime) return false;
    currentExtinguishDuration = -1.0f;
    if (vehicleExplosion) {
        vehicleExplosion->CoolDownFire();
    } else if (wreckFire) {
        wreckFire->SetActive(false);
    }
    return true;
}

}  // namespace App
