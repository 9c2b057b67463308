/*
 * Clears the controlled flag on the player controller and on the player camera, each independently
 * of whether the other is found.
 */
#include "player/PlayerControlDeactivator.h"

#include "foundation/services/ServiceLocator.h"
#include "player/PlayerController.h"
#include "player/camera/PlayerCamera.h"

namespace App::Util {

void PlayerControlDeactivator::OnCreate() {
    if (auto* controller = ServiceLocator::Get<Player::PlayerController>()) controller->controlled = false;
    if (auto* camera = ServiceLocator::Get<PlayerCamera>()) camera->controlled = false;
}

}  // namespace App::Util
