#include "game/templates/CityMechs.h"

#include <glm/glm.hpp>

#include "game/templates/City.h"
#include "game/templates/MechTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace App::Content {

namespace {
// The field is at the roads' level; facing south, toward the city.
constexpr float FieldZ = CityPlan::HalfExtent + 16.0f;
constexpr glm::vec3 MechAt{-12.0f, -CityPlan::KerbHeight, FieldZ};
}  // namespace

void PlaceMechs() {
    const glm::quat facingSouth(0.0f, 0.0f, 1.0f, 0.0f);
    Engine::Instantiate(*MechTemplate(MechTechnologyKind::None), MechAt, facingSouth);
}

}  // namespace App::Content
