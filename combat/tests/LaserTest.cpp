#include <string_view>

#include <gtest/gtest.h>

#include "combat/magic/laser.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/ApplyDamageRedirect.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

class LaserTest : public Engine::EngineTest {
protected:
    LaserTest() {
        Tags::DeclareAll();
        auto* beam = Engine::GameObject::Create("Beam");
        beam->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto* trigger = beam->AddComponent<Engine::BoxCollider>();
        trigger->SetSize({2.0f, 2.0f, 30.0f});
        trigger->SetIsTrigger(true);
        beam->AddComponent<laser>();
    }

    // A target inside the beam; its health is a body of its own when it is hit through a redirect.
    Health* Target(std::string_view tag, int layer, bool redirected, float z) {
        auto* target = Engine::GameObject::Create("Target");
        target->SetTag(tag);
        target->SetLayer(layer);
        target->Transform().SetPosition({0.0f, 0.0f, z});
        target->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        target->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.5f));
        auto* health = target->AddComponent<Health>();
        health->SetMaxHealth(1.0e6f);
        if (!redirected) return health;
        auto* body = Engine::GameObject::Create("Body")->AddComponent<Health>();
        body->SetMaxHealth(1.0e6f);
        target->AddComponent<ApplyDamageRedirect>()->SetTargetGO(&body->GameObject());
        return body;
    }
};

// Each row once per physics step; an enemy's beam (no player above it) also hurts the player, and an impact
// collider tagged as a vehicle takes the redirect's 70 only, not the vehicle's as well.
TEST_F(LaserTest, EachColliderInTheBeamTakesTheFirstMatchingRowsDamageEveryPhysicsStep) {
    const struct {
        std::string_view tag;
        int layer;
        bool redirected;
        float perStep;
    } rows[] = {{Tags::Player, 0, false, 5.0f},         {Tags::Enemy, 0, false, 30.0f},
                {Tags::Vehicle, 0, false, 70.0f},       {Tags::Vehicle, Layers::Impact, true, 70.0f},
                {Tags::Untagged, Layers::Impact, true, 70.0f}, {Tags::Untagged, 0, false, 0.0f}};
    std::vector<Health*> healths;
    float z = -12.0f;
    for (const auto& row : rows) healths.push_back(Target(row.tag, row.layer, row.redirected, z += 4.0f));
    StepSeconds(0.2f);
    std::vector<float> before;
    // Health reads as a share of its maximum.
    auto points = [](Health* health) { return health->GetCurrentHealth() * health->MaxHealth(); };
    for (Health* health : healths) before.push_back(points(health));
    StepSeconds(0.5f);  // 25 physics steps
    for (std::size_t i = 0; i < healths.size(); ++i)
        EXPECT_NEAR(before[i] - points(healths[i]), 25.0f * rows[i].perStep, rows[i].perStep + 0.01f)
            << "row " << i;
}

}  // namespace
}  // namespace App::Combat
