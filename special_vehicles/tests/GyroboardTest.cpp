/*
 * Puts a one-wheeled gyroboard on flat ground and checks its mode switch, steering and motor. The
 * constructor wires the same wheel into the controller and the mode helper, and each test then
 * changes the mode or holds keys and reads the body and wheel. Riding tests call Ride first, since
 * the player's controller is enabled only in the player mode.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/street/PlayerGyroboardController.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {
namespace {

// A gyroboard as its template makes it: one wheel, so the second wheel slot of the mode switch stays empty.
class GyroboardTest : public Engine::EngineTest {
protected:
    GyroboardTest() {
        Tags::DeclareAll();
        // The control mode is static and outlives the test, so the destructor sets it back to
        // touch for whatever runs next.
        InputUtils::SetControlMode(ControlMode::keyboard);
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({100.0f, 1.0f, 100.0f});
        // The box is 1 m high, so a centre at -0.5 puts the ground's surface at height 0.
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});

        root = Engine::GameObject::Create("Gyroboard");
        root->SetActive(false);
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(12.0f);
        root->AddComponent<Vehicles::VehicleComponents>()->type = VehicleType::Gyroboard;
        auto* wheelObject = Engine::GameObject::Create("Wheel", &root->Transform());
        wheelObject->Transform().SetLocalPosition({0.0f, 0.15f, 0.0f});
        wheel = wheelObject->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(0.12f);
        controller = root->AddComponent<PlayerGyroboardController>();
        controller->wheel = wheel;
        modes = root->AddComponent<StreetVehicleModesHelper>();
        modes->wheelHubs = {wheel, nullptr};
        auto* deck = Engine::GameObject::Create("Deck", &root->Transform())->AddComponent<Engine::BoxCollider>();
        deck->SetSize({0.6f, 0.2f, 0.25f});
        // The deck spans heights 0 to 0.2, so its underside is level with the root's origin.
        deck->SetCenter({0.0f, 0.1f, 0.0f});
        root->SetActive(true);
        Step();
    }
    ~GyroboardTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    void Ride() {
        // The mode comes first, so that nothing it sets on the body can undo the gravity setting
        // below.
        modes->SetPlayerState();
        body->SetUseGravity(false);
    }
    // Runs two frames after each change, so the key's new state has been taken in before the
    // caller checks anything.
    void Hold(Engine::KeyCode key, bool held) {
        input.SetKey(key, held);
        Step(2);
    }
    float Heading() const { return root->Transform().EulerAngles().y; }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Engine::GameObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::WheelCollider* wheel = nullptr;
    PlayerGyroboardController* controller = nullptr;
    StreetVehicleModesHelper* modes = nullptr;
};

TEST_F(GyroboardTest, EveryModeSwitchesTheOneWheelAndRidingHoldsItLikeStanding) {
    using Set = void (*)(StreetVehicleModesHelper&);
    const struct {
        const char* name;
        Set set;
        bool wheel;
        int constraints;
        bool playerControl;
    } cases[] = {
        {"standing", [](StreetVehicleModesHelper& m) { m.SetEmptyStanding(); }, false, 80, false},
        {"free", [](StreetVehicleModesHelper& m) { m.SetFreeState(); }, false, 0, false},
        {"player", [](StreetVehicleModesHelper& m) { m.SetPlayerState(); }, true, 80, true},
        {"ai", [](StreetVehicleModesHelper& m) { m.SetAIState(); }, false, 94, false},
    };
    // The cases share one board, so each starts from the mode before it: "free" has to clear the
    // 80 left by "standing", and "ai" has to switch off the wheel and control that "player"
    // switched on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*modes);
        EXPECT_EQ(wheel->GameObject().ActiveSelf(), c.wheel);
        EXPECT_EQ(static_cast<int>(body->Constraints()), c.constraints);
        EXPECT_EQ(controller->IsEnabled(), c.playerControl);
    }
}

TEST_F(GyroboardTest, SteeringSpinsTheBoardOnTheSpotAndTheMotorFollowsThePedal) {
    Ride();
    // Tilted on purpose, so that the levelling checked below has something to correct.
    root->Transform().SetEulerAngles({12.0f, 0.0f, -8.0f});
    Hold(Engine::KeyCode::D, true);
    // Past the 0.2 s ramp of the steering input, the yaw rate is the full 30 degrees per second.
    StepSeconds(0.3f);
    // Still a small angle after so short a turn, so the heading cannot wrap past 360 during the
    // next second and a plain difference is enough.
    const float before = Heading();
    StepSeconds(1.0f);
    EXPECT_NEAR(Heading() - before, 30.0f, 1.0f);
    const glm::vec3 euler = root->Transform().EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 0.01f) << "levelled";
    EXPECT_NEAR(euler.z, 0.0f, 0.01f) << "levelled";
    EXPECT_FLOAT_EQ(wheel->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 0.0f);
    Hold(Engine::KeyCode::D, false);

    const struct {
        Engine::KeyCode key;
        float torque;
    } pedals[] = {{Engine::KeyCode::W, 60.0f}, {Engine::KeyCode::S, -60.0f}};
    for (const auto& pedal : pedals) {
        Hold(pedal.key, true);
        // Called directly, so the torque is worked out from the key now held even if the two
        // frames brought no physics step.
        controller->FixedUpdate();
        EXPECT_FLOAT_EQ(wheel->MotorTorque(), pedal.torque);
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 0.0f) << "a gyroboard never brakes";
        // Released before the next pass, or W and S would be held together.
        Hold(pedal.key, false);
    }
}

}  // namespace
}  // namespace App::SpecialVehicles
