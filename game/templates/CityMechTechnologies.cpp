#include "game/templates/CityMechTechnologies.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/templates/City.h"
#include "game/templates/MechTemplates.h"
#include "platform/core/Template.h"

namespace App::Content {
namespace {

// The field is at the roads' level; the mechs face south, toward the city.
constexpr float FieldZ = CityPlan::HalfExtent + 16.0f;
constexpr glm::vec3 JetpackMechAt{12.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 RollerMechAt{36.0f, -CityPlan::KerbHeight, FieldZ};

}  // namespace

void PlaceMechTechnologies() {
    const glm::quat facingSouth(0.0f, 0.0f, 1.0f, 0.0f);
    Engine::Instantiate(*MechTemplate(MechTechnologyKind::Jetpack), JetpackMechAt, facingSouth);
    Engine::Instantiate(*MechTemplate(MechTechnologyKind::Roller), RollerMechAt, facingSouth);
}

}  // namespace App::Content
