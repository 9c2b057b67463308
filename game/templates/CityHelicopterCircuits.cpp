#include "game/templates/CityHelicopterCircuits.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/helicopter/SplineCircuit.h"
#include "game/templates/EnemyHelicopterTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/kits/spline/SplineControlPoint.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/spline/SplinePath.h"
#include "platform/math/Mathf.h"

namespace App::Content {

namespace {

// Above the office tower's roof (34 m).
constexpr float FlightHeight = 45.0f;
// Wide enough that the player under the middle of a circuit is less than 45 degrees below the helicopter's
// nose, the most its gun dips.
constexpr float CircuitRadius = 55.0f;
constexpr int PointsPerCircuit = 8;

// The circuits' middles: every point of the city (out to the ring road's outer edge, 90 m from the centre) lies
// within 100 m of at least one of them.
struct CircuitPlan {
    glm::vec3 centre;
    // Where on the circle its helicopter starts, so that the three do not fly in step.
    int startPoint;
};
constexpr CircuitPlan Circuits[] = {
    {{-45.0f, 0.0f, -45.0f}, 0},
    {{45.0f, 0.0f, -45.0f}, 3},
    {{0.0f, 0.0f, 50.0f}, 6},
};

Engine::SplinePath* MakeCirclePath(Engine::Transform& circuit, int startPoint) {
    Engine::GameObject* path = Engine::GameObject::Create("Path", &circuit);
    path->Transform().SetLocalPosition(glm::vec3(0.0f));
    for (int i = 0; i < PointsPerCircuit; ++i) {
        const float angle = 2.0f * Engine::Mathf::PI * static_cast<float>(startPoint + i) / PointsPerCircuit;
        Engine::GameObject* point = Engine::GameObject::Create("Waypoint", &path->Transform());
        point->Transform().SetLocalPosition({CircuitRadius * std::cos(angle), 0.0f, CircuitRadius * std::sin(angle)});
        point->AddComponent<Engine::SplineControlPoint>();
    }
    auto* spline = path->AddComponent<Engine::SplinePath>();
    spline->SetClosed(true);
    return spline;
}

// The helicopter is made inside the inactive `hangar` and left switched off at the top level, so that nothing of
// it is created (no body enters the physics world) before its circuit first switches it on.
void PlaceCircuit(const CircuitPlan& plan, Engine::Transform& hangar) {
    Engine::GameObject* holder = Engine::GameObject::Create("HelicopterCircuit");
    holder->Transform().SetPosition(plan.centre + glm::vec3(0.0f, FlightHeight, 0.0f));
    Engine::SplinePath* path = MakeCirclePath(holder->Transform(), plan.startPoint);
    Engine::GameObject* helicopter = Engine::Instantiate(*EnemyHelicopterTemplate(), path->PositionAt(0.0f),
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &hangar);
    helicopter->GetComponent<Engine::SplineFollower>()->SetPath(path);
    helicopter->SetActive(false);
    helicopter->Transform().SetParent(nullptr);
    path->GameObject().SetActive(false);
    auto* circuit = holder->AddComponent<AI::SplineCircuit>();
    circuit->spline = &path->GameObject();
    circuit->vehicle = helicopter;
}

}  // namespace

void PlaceHelicopterCircuits() {
    Engine::GameObject* hangar = Engine::GameObject::Create("HelicopterHangar");
    hangar->SetActive(false);
    for (const CircuitPlan& plan : Circuits) PlaceCircuit(plan, hangar->Transform());
    Engine::DestroyImmediate(hangar);
}

}  // namespace App::Content
