/*
 * Disables the follow camera on creation, if the service locator has one.
 */
#include "player/camera/MenuCameraAdjust.h"

#include "foundation/services/ServiceLocator.h"
#include "player/camera/TramonCamera.h"

namespace App::Camera {

void MenuCameraAdjust::OnCreate() {
    if (auto* follow = ServiceLocator::Get<TramonCamera>()) follow->SetEnabled(false);
}

}  // namespace App::Camera
