/*
 * Links the body's kinematic switch to the walker: creation subscribes to the helper on the
 * components root, and each notification passes its flag on as the walker's rotation block.
 */
#include "ai/BlockRotationManager.h"

#include "ai/NavmeshWalker.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "player/RigidbodyHelper.h"

namespace App::AI {

void BlockRotationManager::OnCreate() {
    rigidbodyHelper = CustomKestruneExtensions::GetComponentSafe<Player::RigidbodyHelper>(ComponentsRoot().GameObject());
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
    if (!rigidbodyHelper) return;
    rigidbodyHelper->OnKinematic.Add(this, [this](bool kinematic) {
        if (walker) walker->BlockRotationUpdate(kinematic);
    });
}

void BlockRotationManager::OnDestroy() {
    // The handler captures this component, so it must not outlive it.
    if (rigidbodyHelper) rigidbodyHelper->OnKinematic.RemoveOwner(this);
}

}  // namespace App::AI
