#include "game/templates/Airfield.h"

#include <glm/glm.hpp>

#include "foundation/classification/Layers.h"
#include "foundation/scene/SceneBorders.h"
#include "game/templates/AirplaneTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "special_vehicles/airplane/AirplaneBordersChecker.h"

namespace App::Content {

namespace {

constexpr glm::vec4 Grass{0.36f, 0.48f, 0.27f, 1.0f};
constexpr glm::vec4 Tarmac{0.2f, 0.21f, 0.23f, 1.0f};
constexpr glm::vec4 Concrete{0.55f, 0.55f, 0.53f, 1.0f};
constexpr glm::vec4 Marking{0.92f, 0.92f, 0.88f, 1.0f};
constexpr glm::vec4 HangarGrey{0.46f, 0.5f, 0.54f, 1.0f};
constexpr glm::vec4 TerminalBlue{0.4f, 0.55f, 0.7f, 1.0f};
// Paint lies this little above the slab: enough for the depth buffer, too little to feel.
constexpr float Paint = 0.02f;
constexpr float DashLength = 12.0f;
constexpr float DashGap = 12.0f;

constexpr glm::vec3 HangarSize{22.0f, 10.0f, 18.0f};
constexpr glm::vec3 TerminalAt{285.0f, 0.0f, 55.0f};
constexpr glm::vec3 TerminalSize{40.0f, 8.0f, 16.0f};

// A flat painted patch on the slab's top at a world place; `layer` stacks patches (a marking over the runway).
void Paint2D(Engine::GameObject& slab, const glm::vec3& worldCentre, glm::vec2 size, const glm::vec4& colour,
             float layer) {
    // The slab's own centre lies half its thickness below its top.
    const glm::vec3 centre = worldCentre - AirfieldPlan::SlabCentre + glm::vec3(0.0f, 0.5f + layer * Paint / 2.0f, 0.0f);
    AddGrayboxVisual(slab, Engine::PrimitiveMeshes::Box(), {size.x, layer * Paint, size.y}, centre, colour);
}

void BuildGround() {
    Engine::GameObject* slab = MakeStaticBox("Airfield", nullptr, AirfieldPlan::SlabCentre - glm::vec3(0.0f, 0.5f, 0.0f),
                                             AirfieldPlan::SlabSize, Grass);
    slab->SetLayer(Layers::Ground);
    auto paint = [&](const glm::vec3& at, glm::vec2 size, const glm::vec4& colour, float layer) {
        Paint2D(*slab, at, size, colour, layer);
    };
    paint(AirfieldPlan::RunwayCentre, {AirfieldPlan::RunwayLength, AirfieldPlan::RunwayWidth}, Tarmac, 1.0f);
    for (float x = -AirfieldPlan::RunwayLength / 2.0f + DashGap; x + DashLength < AirfieldPlan::RunwayLength / 2.0f;
         x += DashLength + DashGap)
        paint(AirfieldPlan::RunwayCentre + glm::vec3(x + DashLength / 2.0f, 0.0f, 0.0f), {DashLength, 1.0f}, Marking, 2.0f);
    // The apron from the runway's west end up to the hangars and the gate.
    paint({215.0f, AirfieldPlan::GroundLevel, 22.0f}, {110.0f, 44.0f}, Concrete, 1.0f);
}

void BuildBuildings() {
    for (float offset : {-25.0f, 0.0f, 25.0f}) {
        const glm::vec3 at = AirfieldPlan::HangarsCentre + glm::vec3(offset, HangarSize.y / 2.0f, 0.0f);
        MakeStaticBox("Hangar", nullptr, at, HangarSize, HangarGrey);
    }
    MakeStaticBox("Terminal", nullptr, TerminalAt + glm::vec3(0.0f, AirfieldPlan::GroundLevel + TerminalSize.y / 2.0f, 0.0f),
                  TerminalSize, TerminalBlue);
}

// The checker finds the borders when it is created, so they come first.
void BuildBorders() {
    Engine::GameObject::Create("SceneBorders")->AddComponent<Util::SceneBorders>()->borders.Bounds = AirfieldPlan::PlayableArea;
    Engine::GameObject::Create("AirplaneBordersChecker")->AddComponent<Vehicles::Airplane::AirplaneBordersChecker>();
}

void PlaceParkedAirplanes() {
    Engine::Transform& parked = Engine::GameObject::Create("ParkedAirplanes")->Transform();
    const glm::quat facing = Engine::Mathf::Euler(0.0f, AirfieldPlan::AirplaneSpotYaw, 0.0f);
    const std::shared_ptr<Engine::Template>* kinds[AirfieldPlan::ParkedAirplanes] = {&PropellerAirplaneTemplate(),
                                                                                     &JetAirplaneTemplate()};
    for (int i = 0; i < AirfieldPlan::ParkedAirplanes; ++i)
        Engine::Instantiate(**kinds[i], AirfieldPlan::AirplaneSpots[i], facing, &parked);
}

}  // namespace

void PlaceAirfield() {
    BuildGround();
    BuildBuildings();
    BuildBorders();
    PlaceParkedAirplanes();
}

}  // namespace App::Content
