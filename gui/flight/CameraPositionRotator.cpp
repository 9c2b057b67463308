/*
 * Rebuilds the pivot's local rotation from the lever on each physics step, so a lever at 0.5 with
 * the default 50 degrees and no offset gives a pitch of 25.
 */
#include "gui/flight/CameraPositionRotator.h"

#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/flight/AccelerationJoystick.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Player {

void CameraPositionRotator::OnCreate() { accelerationJoystick = ServiceLocator::Get<AccelerationJoystick>(); }

void CameraPositionRotator::FixedUpdate() {
    const float lever = accelerationJoystick ? accelerationJoystick->GetVerticalAxis() : 0.0f;
    const float pitch = lever * maxVerticalAngle + verticalAngleOffset;
    float yaw = 0.0f;
    // Yaw is read back from the transform, so the look input adds up from step to step.
    if (supportYRotation) yaw = Transform().LocalEulerAngles().y + InputUtils::GetHorizontalLookAxis();
    Transform().SetLocalRotation(Engine::Mathf::Euler(pitch, yaw, 0.0f));
}

}  // namespace App::Player
