#include "special_vehicles/HelicopterManager.h"

#include "foundation/classification/Layers.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace App::SpecialVehicles {

void HelicopterManager::OnCreate() { health = GetComponentInChildren<Health>(true); }

bool HelicopterManager::HitLand() const {
    constexpr int groundLayers =
        (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Climbable) | (1 << Layers::Ground);
    return Engine::Physics::Raycast(Transform().Position(), {0.0f, -1.0f, 0.0f}, landDistance, groundLayers);
}

bool HelicopterManager::CanLand() const {
    return active && !landing && !(health && health->Dead()) && HitLand();
}

void HelicopterManager::Land() {
    if (!CanLand()) return;
    landing = true;
    landingStopTimer.Run(landDuration);
}

void HelicopterManager::Update() {
    if (!landingStopTimer.Done()) return;
    landingStopTimer.Stop();
    landing = false;
    active = false;
}

}  // namespace App::SpecialVehicles
