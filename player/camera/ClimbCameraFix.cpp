/*
 * Watches the angle between the free view's yaw and the climbing character's facing, and turns the
 * view back when it stays too wide. The touch handlers set two flags that Correct reads: one for a
 * finger on the pad, one that outlasts it until the move stick is used. Update calls Correct only
 * while the climb controller runs.
 */
#include "player/camera/ClimbCameraFix.h"

#include <cmath>

#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/math/Mathf.h"
#include "platform/ui/touch/TouchControls.h"
#include "platform/ui/touch/TouchPad.h"
#include "player/ClimbController.h"
#include "player/PlayerModel.h"

namespace App::Camera {

void ClimbCameraFix::Start() {
    player = &ServiceLocator::GetPlayerModel();
    // A character that cannot climb needs no correction, so the component turns itself off before
    // hooking on to the pad.
    if (!player->ClimbController()) {
        SetEnabled(false);
        return;
    }
    Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad");
    if (!pad) return;
    touchStart = pad->TouchStart.Add([this](const Engine::Touch&) {
        touched = true;
        blocked = true;
    });
    touchEnd = pad->TouchEnd.Add([this](const Engine::Touch&) { touched = false; });
}

void ClimbCameraFix::OnDestroy() {
    // The pad is looked up again because it may be gone by now, or may never have been found.
    if (Engine::TouchPad* pad = Engine::TouchControls::FindPad("CameraPad")) {
        pad->TouchStart.Remove(touchStart);
        pad->TouchEnd.Remove(touchEnd);
    }
}

void ClimbCameraFix::Update() {
    if (firstFrame) {
        firstFrame = false;
        return;
    }
    Player::ClimbController* climb = player ? player->ClimbController() : nullptr;
    if (climb && climb->Running()) Correct();
}

void ClimbCameraFix::Correct() {
    // Each early exit that stops the timer makes the full delay start over the next time the angle
    // is too wide.
    if (touched) {
        badAngleTimer.Stop();
        return;
    }
    if (blocked) {
        if (InputUtils::GetHorizontalMoveStick() == 0.0f && InputUtils::GetVerticalMoveStick() == 0.0f) {
            badAngleTimer.Stop();
            return;
        }
        blocked = false;
    }
    if (!view || !player->Transform()) return;
    // The body is rolled on the wall; its facing is its forward axis seen from above.
    const glm::vec3 facing = player->Transform()->Forward();
    // Yaw counts from +Z towards +X: facing +Z gives 0 degrees, facing +X gives 90.
    const float characterYaw = glm::degrees(std::atan2(facing.x, facing.z));
    // The difference is taken the short way round, so 350 and 10 degrees are 20 apart, not 340.
    const float angle = std::abs(Engine::Mathf::DeltaAngle(view->Yaw(), characterYaw));
    if (angle <= maxAngle) {
        badAngleTimer.Stop();
        return;
    }
    if (!badAngleTimer.Running()) {
        badAngleTimer.Run(angleFixDelay);
        return;
    }
    if (!badAngleTimer.Done()) return;
    // Turning ends at maxAngle, not right behind the character: from 120 degrees off, the defaults
    // turn 35 degrees in about 0.35 s.
    const float yaw = Engine::Mathf::MoveTowardsAngle(view->Yaw(), characterYaw, angleFixSpeed * Engine::Time::DeltaTime());
    view->SetYawPitch(yaw, view->Pitch());
}

}  // namespace App::Camera
