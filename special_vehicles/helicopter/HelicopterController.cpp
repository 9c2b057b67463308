/*
 * Gathers the stick, look axis, turn keys and lever once per physics step and hands them to
 * HelicopterControls as one direction and one turn value; it moves nothing itself. Being enabled
 * or disabled is passed on to the guns mounted below it.
 */
#include "special_vehicles/helicopter/HelicopterController.h"

#include <glm/glm.hpp>

#include "combat/guns/PlayerGunHandle.h"
#include "foundation/helpers/Vector3Extensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/flight/AccelerationJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/touch/TouchControls.h"
#include "special_vehicles/helicopter/HelicopterControls.h"

namespace App::Player {

void HelicopterController::OnCreate() {
    controls = GetComponent<HelicopterControls>();
    accelerationJoystick = ServiceLocator::Get<AccelerationJoystick>();
}

void HelicopterController::OnEnable() { EnableGuns(true); }

void HelicopterController::OnDisable() { EnableGuns(false); }

void HelicopterController::EnableGuns(bool value) {
    for (Combat::PlayerGunHandle* gun : GetComponentsInChildren<Combat::PlayerGunHandle>(true)) gun->SetEnabled(value);
}

void HelicopterController::FixedUpdate() {
    if (!controls) return;
    const float h = Engine::TouchControls::GetAxis("HorizontalJoystick");
    const float v = Engine::TouchControls::GetAxis("VerticalJoystick");
    // Outside keyboard mode the turn keys read 0.
    const float turn = InputUtils::GetHorizontalLookAxis() + InputUtils::GetAxis(TurnKeysAxis) * keyTurn;
    // Without a lever in the scene the value is 0, which leaves a forward push level.
    const float lever = accelerationJoystick ? accelerationJoystick->GetVerticalAxis() : 0.0f;
    // Only a forward push climbs or dives: backwards and sideways stay level.
    const float pitch = v > 0.0f ? lever * MaxPushPitch : 0.0f;
    // The stick's vertical axis becomes the forward component, with no height of its own; height
    // comes only from the pitch. A lever at half travel tilts the push by 0.5 * 25 = 12.5 degrees.
    controls->Move(Vector3Extensions::RotateX({h, 0.0f, v}, pitch), turn);
}

}  // namespace App::Player
