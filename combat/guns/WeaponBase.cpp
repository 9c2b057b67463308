/*
 * Holds the tag and life checks by which guns and projectiles sort out whom to hurt or follow.
 */
#include "combat/guns/WeaponBase.h"

#include <algorithm>

#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"

namespace App::Combat {

bool WeaponBase::DoDamageCheck(const Engine::GameObject& object) const {
    return std::none_of(ignoreTag.begin(), ignoreTag.end(),
                        [&](const std::string& tag) { return object.Tag() == tag; });
}

bool WeaponBase::IsLivingTarget(const Engine::GameObject& object) {
    Health* health = object.GetComponentInParent<Health>(true);
    // An object without Health counts as living, so it can be targeted.
    return !health || !health->Dead();
}

}  // namespace App::Combat
