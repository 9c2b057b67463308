/*
 * Passes one wheel rate, proportional to speed and inverse to the wheel diameter, to the
 * RotateObject parts and sets the handlebar's rotation directly. Parts left unassigned are
 * skipped.
 */
#include "special_vehicles/street/BicycleAnimator.h"

#include "foundation/world/RotateObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::SpecialVehicles {

void BicycleAnimator::OnCreate() {
    // A bicycle nobody has fed yet stands still with a straight handlebar.
    if (!initialized) SetSpeed(0.0f, 0.0f);
}

void BicycleAnimator::SetSpeed(float speed, float steerAngle) {
    // Set first so that OnCreate, if it runs after a controller's call, does not reset the values.
    initialized = true;
    const float wheelRate = speed * 180.0f / (wheelDiameter * Engine::Mathf::PI);
    if (RotateObject* wheel = frontWheel.Get()) wheel->rate = wheelRate;
    if (RotateObject* wheel = backWheel.Get()) wheel->rate = wheelRate;
    if (RotateObject* crank = pedals.Get()) crank->rate = wheelRate * pedalsRatio;
    if (Engine::Transform* bar = handles.Get()) bar->SetLocalRotation(Engine::Mathf::Euler(0.0f, steerAngle, 0.0f));
}

}  // namespace App::SpecialVehicles
