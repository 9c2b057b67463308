/*
 * Hands the camera back from a wreck to the player once, and poses the wreck like a live tank.
 * Update runs a timer across frames and then disables the component, while FixTankTower is a
 * separate call that touches only the two public references.
 */
#include "special_vehicles/WreckHelper.h"

#include "foundation/services/ServiceLocator.h"
#include "gui/PanelsManager.h"
#include "platform/core/Transform.h"
#include "player/camera/CameraManager.h"

namespace App::SpecialVehicles {

void WreckHelper::OnCreate() {
    cameraManager = ServiceLocator::Get<Camera::CameraManager>(false);
    panelsManager = ServiceLocator::Get<GUI::PanelsManager>(false);
}

void WreckHelper::FixTankTower(const Engine::Transform* liveCameraTarget, const Engine::Transform* liveTankTower) {
    if (tankTower && liveTankTower) tankTower->SetLocalRotation(liveTankTower->LocalRotation());
    if (!cameraTarget || !liveCameraTarget) return;
    // The anchor's parent is turned rather than the anchor, so the anchor keeps its own local pose
    // and swings round with it.
    Engine::Transform* anchorParent = cameraTarget->Parent();
    const Engine::Transform* liveAnchorParent = liveCameraTarget->Parent();
    if (anchorParent && liveAnchorParent) anchorParent->SetLocalRotation(liveAnchorParent->LocalRotation());
}

void WreckHelper::Update() {
    if (cameraManager && cameraManager->RunningWreckCamera()) {
        if (!playerCameraTimer.Running()) {
            playerCameraTimer.Run(WreckViewTime);
            return;
        }
        if (!playerCameraTimer.Done()) return;
        cameraManager->SetPlayerCamera();
        if (panelsManager && panelsManager->CompareActivePanel(GUI::PanelType::Tank))
            panelsManager->ShowPanel(GUI::PanelType::Game);
    }
    SetEnabled(false);
}

}  // namespace App::SpecialVehicles
