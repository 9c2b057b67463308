#include "game/templates/SkateparkTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "game/templates/Graybox.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rendering/Mesh.h"
#include "special_vehicles/skatepark/RampData.h"
#include "special_vehicles/skatepark/VertRamp.h"

namespace App::Content {

namespace {

using namespace Skatepark;
constexpr int CurveSteps = 16;
constexpr glm::vec4 Concrete{0.72f, 0.72f, 0.75f, 1.0f};

// The ramp's profile in its own frame: y up, z along the face's outward normal, the coping plane at z = 0.
// From the foot of the curve up the vertical face and back over the deck.
std::vector<glm::vec2> Profile() {
    std::vector<glm::vec2> points;  // (z, y)
    for (int i = 0; i <= CurveSteps; ++i) {
        const float angle = glm::radians(90.0f) * static_cast<float>(i) / CurveSteps;
        points.push_back({CurveRadius - CurveRadius * std::sin(angle), CurveRadius - CurveRadius * std::cos(angle)});
    }
    points.push_back({0.0f, CopingHeight});
    points.push_back({-DeckDepth, CopingHeight});
    points.push_back({-DeckDepth, 0.0f});
    return points;
}

// The profile swept across the ramp's width, as quads between consecutive profile points.
void SweepProfile(std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const std::vector<glm::vec2> profile = Profile();
    for (const glm::vec2& p : profile) {
        vertices.push_back({-RampWidth / 2.0f, p.y, p.x});
        vertices.push_back({RampWidth / 2.0f, p.y, p.x});
    }
    for (int i = 0; i + 1 < static_cast<int>(profile.size()); ++i) {
        const int a = 2 * i;
        indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
}

}  // namespace

void BuildVertRamp(Engine::Transform& parent, const glm::vec3& at, float yaw) {
    Engine::GameObject* ramp = MakeEmpty("VertRamp", parent, at, yaw);
    auto collision = std::make_shared<Engine::CollisionMesh>();
    SweepProfile(collision->vertices, collision->indices);
    ramp->AddComponent<Engine::MeshCollider>()->SetMesh(collision);

    auto look = std::make_shared<Engine::Mesh>();
    look->SetName("VertRamp");
    look->SetVertices(collision->vertices);
    look->SetTriangles(collision->indices);
    look->RecalculateNormals();
    AddGrayboxVisual(*ramp, look, glm::vec3(1.0f), glm::vec3(0.0f), Concrete);

    auto data = std::make_shared<SpecialVehicles::RampData>();
    data->vertNormal = {0.0f, 0.0f, 1.0f};
    data->copingPosition = {0.0f, CopingHeight, 0.0f};
    data->minVertY = CurveRadius;
    ramp->AddComponent<SpecialVehicles::VertRamp>()->rampData = data;
}

}  // namespace App::Content
