#include "combat/guns/WeaponBase.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace App::Combat {

bool WeaponBase::DoDamageCheck(const Engine::GameObject& object) const {
    return std::none_of(ignoreTag.begin(), ignoreTag.end(),
                        [&](const std::string& tag) { return object.Tag() == tag; });
}

}  // namespace App::Combat
