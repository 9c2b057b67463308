/*
 * Builds a small bicycle by hand and checks how its mode helper, wheel animator and player
 * controller change the shared rigid body, wheel colliders and child transforms. The base fixture
 * wires the parts together, and the derived one puts the bicycle in player mode and calls the
 * control's physics step directly at a chosen speed. Mode tests call a setter and read the result
 * back from the body, colliders and controller. Control tests go from a key through the controller
 * to wheel torque, brake, steering angle and handlebar.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "foundation/world/RotateObject.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/WheelCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/street/BicycleAnimator.h"
#include "special_vehicles/street/PlayerBicycleController.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {
namespace {

// A bicycle on flat ground: two wheel colliders, the two collider sets, the player controller and the wheel
// animation, with riding and free values that differ from the body's own.
class StreetVehicleTest : public Engine::EngineTest {
protected:
    StreetVehicleTest() {
        Tags::DeclareAll();
        // Set through a static call, so the choice would outlast this fixture; the destructor puts
        // touch mode back for the tests that follow.
        InputUtils::SetControlMode(ControlMode::keyboard);
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        // One unit thick and centred at -0.5, so the top face lies at y = 0, the height the wheels
        // are placed against.
        ground->SetSize({100.0f, 1.0f, 100.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});

        root = Engine::GameObject::Create("Bicycle");
        // Inactive while it is assembled, so the components come to life only once the references
        // and values below are filled in. Activation has to stay the last step.
        root->SetActive(false);
        body = root->AddComponent<Engine::Rigidbody>();
        // Each of these three values differs from its riding or free counterpart below, so a test
        // can tell from the number alone which set is in force.
        body->SetMass(20.0f);
        body->SetDrag(0.1f);
        body->SetAngularDrag(0.5f);
        root->AddComponent<Vehicles::VehicleComponents>()->type = VehicleType::Bicycle;
        animator = root->AddComponent<BicycleAnimator>();
        // The order matters: index 0 is the front wheel, 1 the back wheel and 2 the pedals, here
        // and in the tests that read the list.
        for (const char* name : {"FrontWheelMesh", "BackWheelMesh", "Pedals"})
            spinners.push_back(Engine::GameObject::Create(name, &root->Transform())->AddComponent<RotateObject>());
        animator->frontWheel = spinners[0];
        animator->backWheel = spinners[1];
        animator->pedals = spinners[2];
        animator->handles = &Engine::GameObject::Create("Handlebar", &root->Transform())->Transform();
        controller = root->AddComponent<PlayerBicycleController>();
        controller->frontWheel = MakeWheel("FrontWheel", 0.5f);
        controller->backWheel = MakeWheel("BackWheel", -0.5f);
        modes = root->AddComponent<StreetVehicleModesHelper>();
        modes->wheelHubs = {controller->frontWheel.Get(), controller->backWheel.Get()};
        modes->defaultColliders = MakeColliders("DefaultColliders", 0.5f, 1.0f);
        modes->playerStateColliders = MakeColliders("PlayerStateColliders", 0.8f, 0.4f);
        modes->playerStateMass = 90.0f;
        modes->playerStateDrag = 0.05f;
        modes->playerStateAngularDrag = 2.0f;
        modes->freeStateDrag = 0.7f;
        modes->freeStateAngularDrag = 1.5f;
        root->SetActive(true);
    }
    ~StreetVehicleTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    Engine::WheelCollider* MakeWheel(const char* name, float z) {
        auto* object = Engine::GameObject::Create(name, &root->Transform());
        // With a radius of 0.33 the wheel's lowest point is 0.02 above the ground while the root
        // is at the origin.
        object->Transform().SetLocalPosition({0.0f, 0.35f, z});
        auto* wheel = object->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(0.33f);
        return wheel;
    }
    // The box spans centreY plus or minus half the height: the default set covers 0 to 1.0, the
    // player set 0.6 to 1.0, which leaves the space around the wheels free.
    Engine::GameObject* MakeColliders(const char* name, float centreY, float height) {
        auto* set = Engine::GameObject::Create(name, &root->Transform());
        auto* box = set->AddComponent<Engine::BoxCollider>();
        box->SetCenter({0.0f, centreY, 0.0f});
        box->SetSize({0.12f, height, 1.7f});
        return set;
    }
    // A plain integer lets a combination of flags be compared with a single expected number.
    int Constraints() const { return static_cast<int>(body->Constraints()); }
    // True needs both wheels on; one switched off is enough for false.
    bool WheelsActive() const {
        return controller->frontWheel->GameObject().ActiveSelf() && controller->backWheel->GameObject().ActiveSelf();
    }
    void Tilt(float pitch, float heading, float roll) { root->Transform().SetEulerAngles({pitch, heading, roll}); }

    Engine::InputSystem& input = world.Module<Engine::InputSystem>();
    Engine::GameObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    BicycleAnimator* animator = nullptr;
    std::vector<RotateObject*> spinners;
    PlayerBicycleController* controller = nullptr;
    StreetVehicleModesHelper* modes = nullptr;
};

TEST_F(StreetVehicleTest, AnUnclaimedVehicleStandsForOneSecondThenFallsFree) {
    Step();
    // No test code has set a mode: 0.8 s stays inside the one-second limit, and the further 0.4 s
    // passes it.
    StepSeconds(0.8f);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::EmptyStanding);
    StepSeconds(0.4f);
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::Free);
    EXPECT_EQ(Constraints(), 0);
    EXPECT_FLOAT_EQ(body->Drag(), 0.7f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 1.5f);
}

TEST_F(StreetVehicleTest, RenewingTheStandingHoldsItAndAnyOtherModeStopsTheCountdown) {
    // At 1/60 s a frame this lasts 3 s, three times the limit, so standing survives only because
    // each call starts the countdown afresh.
    for (int frame = 0; frame < 180; ++frame) {
        modes->SetEmptyStanding();
        Step();
    }
    EXPECT_EQ(modes->Mode(), StreetVehicleMode::EmptyStanding);

    const struct {
        std::function<void()> set;
        StreetVehicleMode mode;
    } claims[] = {{[this] { modes->SetFreeState(); }, StreetVehicleMode::Free},
                  {[this] { modes->SetPlayerState(); }, StreetVehicleMode::Player},
                  {[this] { modes->SetAIState(); }, StreetVehicleMode::AI}};
    for (const auto& claim : claims) {
        // Every round starts a new countdown and then claims the bicycle one frame later. The 1.5
        // s wait runs past its end, so a countdown left running would turn Player or AI into Free.
        modes->SetEmptyStanding();
        Step();
        claim.set();
        StepSeconds(1.5f);
        EXPECT_EQ(modes->Mode(), claim.mode) << "dropped by the old countdown";
    }
}

// What each mode sets up: wheels, collider sets, body values, constraints, controller, and the rotation.
TEST_F(StreetVehicleTest, EachModeSetsUpTheBodyTheCollidersAndTheController) {
    using Set = void (*)(StreetVehicleModesHelper&);
    // The rows run in order on the same bicycle, so each mode must also undo the one before: "ai"
    // expects mass 20 and drag 0.1 right after "player" set 90 and 0.05.
    const struct {
        const char* name;
        Set set;
        bool wheels;
        bool riding;
        float mass;
        float drag;
        int constraints;
        bool playerControl;
        bool upright;
    } cases[] = {
        {"standing", [](StreetVehicleModesHelper& m) { m.SetEmptyStanding(); }, false, false, 20.0f, 0.1f, 80, false,
         true},
        {"free", [](StreetVehicleModesHelper& m) { m.SetFreeState(); }, false, false, 20.0f, 0.7f, 0, false, false},
        {"player", [](StreetVehicleModesHelper& m) { m.SetPlayerState(); }, true, true, 90.0f, 0.05f, 64, true, false},
        {"ai", [](StreetVehicleModesHelper& m) { m.SetAIState(); }, false, true, 20.0f, 0.1f, 94, false, true},
    };
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tilted anew for each row, so an upright mode has a roll of 40 to remove and the others
        // have one to leave alone. The checks follow without a step, so the setter must do its
        // work within the call.
        Tilt(10.0f, 70.0f, 40.0f);
        c.set(*modes);
        EXPECT_EQ(WheelsActive(), c.wheels);
        EXPECT_EQ(modes->defaultColliders->ActiveSelf(), !c.riding);
        EXPECT_EQ(modes->playerStateColliders->ActiveSelf(), c.riding);
        EXPECT_FLOAT_EQ(body->Mass(), c.mass);
        EXPECT_FLOAT_EQ(body->Drag(), c.drag);
        EXPECT_EQ(Constraints(), c.constraints);
        EXPECT_EQ(controller->IsEnabled(), c.playerControl);
        const glm::vec3 euler = root->Transform().EulerAngles();
        EXPECT_NEAR(euler.y, 70.0f, 0.01f) << "heading kept";
        EXPECT_NEAR(std::abs(euler.z), c.upright ? 0.0f : 40.0f, 0.01f);
    }
}

TEST_F(StreetVehicleTest, LeavingPlayerModeStopsTheWheelAnimation) {
    Step();
    // Gives the spinners and the handlebar non-zero values first; otherwise the zeros below would
    // prove nothing.
    animator->SetSpeed(3.0f, 10.0f);
    modes->SetFreeState();
    for (const RotateObject* spinner : spinners) EXPECT_EQ(spinner->rate, 0.0f);
    EXPECT_NEAR(glm::length(glm::vec3(animator->handles->LocalEulerAngles())), 0.0f, 0.01f);
}

TEST_F(StreetVehicleTest, WheelAnimationFollowsSpeedAndSteering) {
    animator->SetSpeed(2.0f, 20.0f);
    // Speed over radius, turned from radians into degrees: 2 / 0.5 = 4 rad/s, about 229.2 degrees
    // a second. The 0.5 is the animation's own radius, not the colliders' 0.33. The pedals turn at
    // half that, about 114.6.
    const float wheelRate = 2.0f * 180.0f / (0.5f * Engine::Mathf::PI);
    EXPECT_NEAR(spinners[0]->rate, wheelRate, 1e-3f);
    EXPECT_NEAR(spinners[1]->rate, wheelRate, 1e-3f);
    EXPECT_NEAR(spinners[2]->rate, wheelRate * 0.5f, 1e-3f);
    EXPECT_NEAR(animator->handles->LocalEulerAngles().y, 20.0f, 0.01f);
}

class PlayerBicycleControlTest : public StreetVehicleTest {
protected:
    void Ride() {
        Step();
        modes->SetPlayerState();
        // Without gravity, falling adds nothing to the speeds the tests set.
        body->SetUseGravity(false);
    }
    // One physics step of the control with the bicycle rolling at that forward speed.
    void ControlStep(float forwardSpeed) {
        // Overwrites whatever the body picked up in earlier frames, so the control sees exactly
        // this speed; a negative value rolls it backward.
        body->SetVelocity(root->Transform().Forward() * forwardSpeed);
        controller->FixedUpdate();
    }
    void Hold(Engine::KeyCode key, bool held) {
        input.SetKey(key, held);
        // Lets frames pass so that the key change is taken in before the next control step reads
        // it.
        Step(2);
    }
};

TEST_F(PlayerBicycleControlTest, TheHoldingBrakeActsOnlyNearlyStoppedAndBackPushesNoFasterThanTwo) {
    Ride();
    // The brake rows place the holding limit between 0.5 and 0.9 in size, whichever way it rolls.
    // The limit on back pedalling counts backward speed only: -2.5 gets no torque, while 3.0
    // forward still gets the full -60.
    const struct {
        const char* name;
        Engine::KeyCode key;  // None: no pedal
        float speed;
        float torque;
        float brake;
    } cases[] = {
        {"rolling slowly, no input: held", Engine::KeyCode::None, 0.5f, 0.0f, 0.1f},
        {"rolling backward slowly: held", Engine::KeyCode::None, -0.5f, 0.0f, 0.1f},
        {"rolling at 0.9 m/s: free", Engine::KeyCode::None, 0.9f, 0.0f, 0.0f},
        {"forward pedals at rest", Engine::KeyCode::W, 0.0f, 60.0f, 0.0f},
        {"forward while rolling back fast", Engine::KeyCode::W, -5.0f, 60.0f, 0.0f},
        {"back at 1.5 m/s backward", Engine::KeyCode::S, -1.5f, -60.0f, 0.0f},
        {"back beyond 2 m/s backward", Engine::KeyCode::S, -2.5f, 0.0f, 0.0f},
        {"back while rolling forward", Engine::KeyCode::S, 3.0f, -60.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key != Engine::KeyCode::None) Hold(c.key, true);
        ControlStep(c.speed);
        for (const auto* wheel : {controller->frontWheel.Get(), controller->backWheel.Get()}) {
            EXPECT_FLOAT_EQ(wheel->MotorTorque(), c.torque);
            EXPECT_FLOAT_EQ(wheel->BrakeTorque(), c.brake);
        }
        // Released again, so the next row does not start with this pedal held.
        if (c.key != Engine::KeyCode::None) Hold(c.key, false);
    }
}

TEST_F(PlayerBicycleControlTest, SteeringEasesBackToStraightAndRollIsRemoved) {
    Ride();
    Hold(Engine::KeyCode::D, true);
    // Twenty steps are ample time for the steering to reach its full 30 degrees.
    for (int i = 0; i < 20; ++i) ControlStep(3.0f);
    EXPECT_FLOAT_EQ(controller->frontWheel->SteerAngle(), 30.0f);
    EXPECT_NEAR(animator->handles->LocalEulerAngles().y, 30.0f, 0.01f);
    Hold(Engine::KeyCode::D, false);
    // This step and the nine below make ten, which at 0.02 s each is the fifth of a second
    // allowed.
    ControlStep(3.0f);
    EXPECT_GT(controller->frontWheel->SteerAngle(), 0.0f) << "eases, does not snap";
    // Straight again within a fifth of a second of physics time.
    for (int i = 0; i < 9; ++i) ControlStep(3.0f);
    EXPECT_NEAR(controller->frontWheel->SteerAngle(), 0.0f, 1e-3f);

    // No frame runs between the tilt and the checks, so the control step itself must take out the
    // roll of 25 while keeping pitch and heading.
    Tilt(5.0f, 30.0f, 25.0f);
    ControlStep(3.0f);
    const glm::vec3 euler = root->Transform().EulerAngles();
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    EXPECT_NEAR(euler.x, 5.0f, 0.01f);
    EXPECT_NEAR(euler.y, 30.0f, 0.01f);
}

}  // namespace
}  // namespace App::SpecialVehicles
