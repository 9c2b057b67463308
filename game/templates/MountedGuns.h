#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "foundation/classification/VehicleType.h"

namespace Engine {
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

}  // namespace App::Content
