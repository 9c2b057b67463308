#include "game/templates/CityTank.h"

#include <glm/glm.hpp>

#include "game/templates/City.h"
#include "game/templates/TankTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"

namespace App::Content {

namespace {
// On the south field, clear of the ring road's lanes and of what stands on the other fields (the depot west,
// the landfill and the airfield east), one behind the other facing east, with the length of the field ahead.
constexpr float FieldZ = -(CityPlan::HalfExtent + 16.0f);
constexpr glm::vec3 BattleTankAt{-30.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 AcidTankAt{-50.0f, -CityPlan::KerbHeight, FieldZ};
}  // namespace

void PlaceTanks() {
    const glm::quat facingEast = Engine::Mathf::Euler(0.0f, 90.0f, 0.0f);
    Engine::Instantiate(*TankTemplate(), BattleTankAt, facingEast);
    Engine::Instantiate(*AcidTankTemplate(), AcidTankAt, facingEast);
    BuildFindTankHint();
}

}  // namespace App::Content
