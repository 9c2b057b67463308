#pragma once

#include <memory>

#include "platform/core/Template.h"

namespace App::Combat {

// The impact effects of a projectile, one per kind of surface it can hit.
struct ProjectileImpactScheme {
    std::shared_ptr<Engine::Template> concreteImpactPrefab;
    std::shared_ptr<Engine::Template> metalImpactPrefab;
    std::shared_ptr<Engine::Template> bloodImpactPrefab;
};

}  // namespace App::Combat
