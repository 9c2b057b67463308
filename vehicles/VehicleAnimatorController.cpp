/*
 * Every late frame compares the camera's distance to the vehicle with a limit, switches the wheel
 * animation on or off by the result, then advances it by the frame time; without an animator or a
 * main camera nothing happens.
 */
#include "vehicles/VehicleAnimatorController.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "vehicles/VehicleInterfaces.h"

namespace App::Vehicles {

void VehicleAnimatorController::OnCreate() {
    vehicleAnimator = CustomKestruneExtensions::GetComponentSafe<IVehicleAnimator>(*this);
    if (Engine::GameObject* camera = ServiceLocator::GetGameObject(Tags::MainCamera)) mainCamera = &camera->Transform();
}

void VehicleAnimatorController::LateUpdate() {
    IVehicleAnimator* animator = vehicleAnimator.Get();
    if (!animator || !mainCamera) return;
    const float distance = glm::distance(mainCamera->Position(), Transform().Position());
    // The switch precedes Animate, so a vehicle coming near moves its wheels in the same frame.
    animator->SetAnimated(distance < minimalDistance);
    animator->Animate(Engine::Time::DeltaTime());
}

}  // namespace App::Vehicles
