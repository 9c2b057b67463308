/*
 * Keeps the anchor at its target's position plus an offset plus a leftover distance. Set turns a
 * change of target or offset into that leftover, Update shrinks it to zero, and Place writes the
 * sum, so the view glides over instead of jumping. A respawn clears the leftover.
 */
#include "player/camera/CameraAnchor.h"

#include "ai/PlayerRespawner.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::Camera {

void CameraAnchor::OnCreate() {
    Place();
    respawner = ServiceLocator::Get<AI::PlayerRespawner>(false);
    // The handler captures this object, so OnDestroy has to remove it under the same owner.
    if (respawner) respawner->AfterRespawn.Add(this, [this] { OnRespawn(); });
}

void CameraAnchor::OnDestroy() {
    if (respawner) respawner->AfterRespawn.RemoveOwner(this);
}

void CameraAnchor::Set(Engine::Transform* newTarget, const glm::vec3& newOffset) {
    // Without an old target there is no point to glide from; setting the same target and offset
    // again leaves a running glide alone.
    if (target && newTarget && (target.Get() != newTarget || offset != newOffset)) {
        const glm::vec3 oldPoint = target->Position() + offset;
        const glm::vec3 newPoint = newTarget->Position() + newOffset;
        if (respawned) {
            respawned = false;
            remainDistance = glm::vec3(0.0f);
        } else {
            // Old minus new point, so the anchor starts on the old side: a 5 m change is cut to 1
            // m, which 0.8 m/s closes in 1.25 s.
            remainDistance = Engine::Mathf::ClampMagnitude(oldPoint - newPoint, 1.0f);
        }
    }
    target = newTarget;
    offset = newOffset;
    Place();
}

void CameraAnchor::TeleportToTarget() {
    if (!target) return;
    remainDistance = glm::vec3(0.0f);
    Place();
}

void CameraAnchor::OnRespawn() {
    respawned = true;
    remainDistance = glm::vec3(0.0f);
}

void CameraAnchor::Update() {
    remainDistance = Engine::Mathf::MoveTowards(remainDistance, glm::vec3(0.0f), transitionSpeed * Engine::Time::DeltaTime());
    Place();
}

void CameraAnchor::Place() {
    if (target) Transform().SetPosition(target->Position() + offset + remainDistance);
}

}  // namespace App::Camera
