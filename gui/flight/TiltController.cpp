/*
 * Works out a target tilt from the stick and the lever on each physics step, then turns the body
 * towards it by a limited angle. With the default angles, a stick fully forward and the lever at
 * 0.5 give a pitch of 10 + 1 * 0.5 * 20 = 20 degrees.
 */
#include "gui/flight/TiltController.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/flight/AccelerationJoystick.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/touch/TouchControls.h"

namespace App::Player {

void TiltController::OnCreate() { accelerationJoystick = ServiceLocator::Get<AccelerationJoystick>(); }

void TiltController::FixedUpdate() {
    const float v = Engine::TouchControls::GetAxis("VerticalJoystick");
    const float h = Engine::TouchControls::GetAxis("HorizontalJoystick");
    const float lever = accelerationJoystick ? accelerationJoystick->GetVerticalAxis() : 0.0f;
    float pitch = v * verticalAngleOffset;
    // Pulled back, the body only leans back; the lever steepens only a forward lean.
    if (v > 0.0f) pitch += v * lever * maxVerticalAngle;
    const glm::quat target = Engine::Mathf::Euler(pitch, 0.0f, -h * maxHorizontalAngle);
    Engine::Transform& body = Transform();
    // At 50 degrees per second, a 0.02 s step turns the body by at most 1 degree.
    body.SetLocalRotation(
        Engine::Mathf::RotateTowards(body.LocalRotation(), target, speed * Engine::Time::FixedDeltaTime()));
}

}  // namespace App::Player
