#include "game/templates/CityMechTechnologies.h"

#include <glm/glm.hpp>

#include "game/templates/City.h"
#include "game/templates/MechTemplates.h"

namespace App::Content {
namespace {

// The field is at the roads' level; the mechs face south, toward the city.
constexpr float FieldZ = CityPlan::HalfExtent + 16.0f;
constexpr float FacingSouth = 180.0f;
constexpr glm::vec3 JetpackMechAt{12.0f, -CityPlan::KerbHeight, FieldZ};
constexpr glm::vec3 RollerMechAt{36.0f, -CityPlan::KerbHeight, FieldZ};

}  // namespace

std::vector<WarVehiclePlace> MechTechnologyPlaces() {
    return {{MechTemplate(MechTechnologyKind::Jetpack), JetpackMechAt, FacingSouth},
            {MechTemplate(MechTechnologyKind::Roller), RollerMechAt, FacingSouth}};
}

}  // namespace App::Content
