/*
 * Casts one ray along the gun and judges only the first collider it meets, so anything on the
 * masked layers that stands in front of the player hides him.
 */
#include "ai/helicopter/EnemyGunRaycast.h"

#include "foundation/classification/Layers.h"
#include "foundation/classification/WhoIs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace App::AI {

// The header spells the mask as a plain number; if a layer is renumbered, the build stops here
// instead of the sight quietly changing.
static_assert(EnemyGunRaycast::Mask == ((1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Player) |
                                        (1 << Layers::Enemy) | (1 << Layers::Climbable) | (1 << Layers::Ground)));

bool EnemyGunRaycast::HitPlayer(float distance) const {
    Engine::RaycastHit hit;
    // Sensors do not stop the aim, as they do not stop the gun's bullets.
    if (!Engine::Physics::Raycast(Transform().Position(), Transform().Forward(), hit, distance, Mask,
                                  Engine::QueryTriggerInteraction::Ignore))
        return false;
    if (!hit.collider) return false;
    // The layer settles the plain case; other colliders are classified.
    if (hit.collider->GameObject().Layer() == Layers::Player) return true;
    return WhoIs::Compare(*hit.collider, WhoIs::Entities().Player());
}

}  // namespace App::AI
