#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "foundation/classification/VehicleType.h"

namespace Engine {
class Template;
class Transform;
}
namespace App::Combat {
class WeaponLauncher;
}

namespace App::Content {

// A vehicle's gun on a swivel (a dark box of `swivelSize`) at `at` on its mount: the rifle's hit-scan launcher,
// fed from the vehicle and so never empty, aimed at the crosshair and fired by its handle while the vehicle's
// `buttonName` is held. The handle is off while the vehicle is parked; the vehicle's switch turns it on. The city is
// built before the shots' pool, so the barrel stays unmade until its controller is first shown. The caller names
// the gun and sets its rate.
Combat::WeaponLauncher* MakeMountedGun(Engine::Transform& mount, const std::string& name, const glm::vec3& at,
                                       const glm::vec3& swivelSize, VehicleType vehicle, std::string_view buttonName);

// What a vehicle's rocket launcher fires: a box of `size` in `colour` (a ball of `radius` to the physics) that flies straight on at 40 m a second and
// bursts on the people and vehicles it meets, or at the end of its 4 s life, hurting by `damage` within
// `blastRadius`. A projectile passes what carries its own tag, so the untagged streets do not stop it; its body
// is moved by the physics, so that it meets the player's and the cars' bodies.
struct RocketRecipe {
    int damage = 0;
    float blastRadius = 0.0f;
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    glm::vec4 colour{1.0f};
};
std::shared_ptr<Engine::Template> MakeRocketTemplate(const std::string& name, const RocketRecipe& recipe);

}  // namespace App::Content
