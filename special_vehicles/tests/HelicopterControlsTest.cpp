#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/helicopter/HelicopterControls.h"

namespace App::Player {
namespace {

// Holds one input on the controls at every physics step, as the player's input does.
class HeldInput : public Engine::Behaviour {
public:
    glm::vec3 direction{0.0f};
    float turn = 0.0f;
    void FixedUpdate() override { GetComponent<HelicopterControls>()->Move(direction, turn); }
};

class HelicopterControlsTest : public Engine::EngineTest {
protected:
    // A flying body without gravity or drag, high above nothing, facing `yaw`.
    HeldInput* MakeHelicopter(glm::vec3 at, float yaw, glm::vec3 direction) {
        Engine::GameObject* go = Engine::GameObject::Create("Helicopter");
        go->SetActive(false);
        go->Transform().SetPosition(at);
        go->Transform().SetEulerAngles({0.0f, yaw, 0.0f});
        go->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.0f, 4.0f});
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(1200.0f);
        body->SetUseGravity(false);
        body->SetDrag(0.0f);
        go->AddComponent<HelicopterControls>();
        auto* input = go->AddComponent<HeldInput>();
        input->direction = direction;
        go->SetActive(true);
        return input;
    }
    static glm::vec3 Velocity(const HeldInput& input) { return input.GetComponent<Engine::Rigidbody>()->Velocity(); }
};

// The push is in the helicopter's own frame and independent of its mass; a diagonal stick is no stronger
// than a straight one.
TEST_F(HelicopterControlsTest, PushesInItsOwnFrameAndADiagonalIsNoStronger) {
    HeldInput* forward = MakeHelicopter({0.0f, 50.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 1.0f});
    HeldInput* diagonal = MakeHelicopter({30.0f, 50.0f, 0.0f}, 0.0f, {1.0f, 0.0f, 1.0f});
    HeldInput* turned = MakeHelicopter({60.0f, 50.0f, 0.0f}, 90.0f, {0.0f, 0.0f, 1.0f});
    StepSeconds(1.0f);
    const float speed = glm::length(Velocity(*forward));
    // Ten units per second squared, over the physics steps of that second.
    EXPECT_NEAR(speed, 10.0f, 0.7f);
    EXPECT_NEAR(glm::length(Velocity(*diagonal)), speed, 1e-3f);
    EXPECT_NEAR(Velocity(*diagonal).x, Velocity(*diagonal).z, 1e-3f);
    EXPECT_NEAR(Velocity(*turned).x, speed, 1e-3f) << "forward is its own +z, turned to world +x";
    EXPECT_NEAR(Velocity(*turned).z, 0.0f, 1e-3f);
}

// A turn axis of 0.5 turns it by maxTorque x step x 0.5 = 0.1 degrees at a 0.02 s step, across 0/360 without
// a jump; any pitch or roll is levelled away at the same step.
TEST_F(HelicopterControlsTest, TurnsAtItsRateAndIsHeldLevel) {
    HeldInput* input = MakeHelicopter({0.0f, 50.0f, 0.0f}, 0.0f, glm::vec3(0.0f));
    Engine::Transform& self = input->Transform();
    auto* controls = input->GetComponent<HelicopterControls>();
    input->SetEnabled(false);
    ASSERT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);
    self.SetEulerAngles({0.0f, 359.95f, 0.0f});
    controls->Move(glm::vec3(0.0f), 0.5f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, self.EulerAngles().y), 0.05f, 1e-3f);
    controls->Move(glm::vec3(0.0f), 0.0f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, self.EulerAngles().y), 0.05f, 1e-3f) << "no turn, no drift";

    self.SetEulerAngles({20.0f, 30.0f, -15.0f});
    controls->Move(glm::vec3(0.0f), 0.0f);
    const glm::vec3 angles = self.EulerAngles();
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, angles.x), 0.0f, 1e-3f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, angles.z), 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f) << "its heading kept";
}

}  // namespace
}  // namespace App::Player
