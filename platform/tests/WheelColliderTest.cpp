/*
 * Runs wheel colliders on a flat road and compares the results with heights, forces and speeds
 * computed from the suspension settings. The fixture's SetUp lays the road with its surface at y
 * 0, and MakeCar puts a four-wheeled car just above its resting height. A test then lets it
 * settle, applies torque, steering or brakes, steps on and reads back the body and the ground
 * hits. Tests that loop over cases create a local World for each round, call SetUp again inside it
 * and step that world directly.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Also feeds the rest height below and the expected wheel loads, so changing it moves those
// expectations along.
constexpr float CarMass = 1200.0f;
constexpr float WheelRadius = 0.35f;
// With the default suspension (spring 35000 at half of 0.3 m) a quarter of the car's weight leaves the wheel
// extended by 0.15 - 1200 * 9.81 / 4 / 35000.
constexpr float RestExtension = 0.15f - CarMass * 9.81f / 4.0f / 35000.0f;
// The wheels are mounted at the body's own height, so with the road at y 0 the body rests at the
// extension plus the radius: about 0.066 + 0.35 = 0.416.
constexpr float RestHeight = RestExtension + WheelRadius;

struct TestCar {
    Rigidbody* body = nullptr;
    // Stays null for a car made without wheels.
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
};

class WheelColliderTest : public EngineTest {
protected:
    // Called by the test framework, and again by tests that make their own World, because the road
    // must exist in the world being stepped. The box is 1 high and centred at -0.5, which puts its
    // top at y 0.
    void SetUp() override {
        TagTable::Declare("Road");
        floor = GameObject::Create("Road");
        floor->SetTag("Road");
        floor->Transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    }

    // The default position is 5 cm above rest, so the car makes a small drop onto its springs. The
    // car's origin is at the height of the wheel mounts.
    TestCar MakeCar(const glm::vec3& position = {0, RestHeight + 0.05f, 0}, bool withWheels = true) {
        TestCar car;
        GameObject* root = GameObject::Create("Car");
        root->Transform().SetPosition(position);
        car.body = root->AddComponent<Rigidbody>();
        car.body->SetMass(CarMass);
        // With the centre of mass at the origin and the wheels placed evenly around it, each wheel
        // carries a quarter of the weight, which the rest height relies on.
        car.body->SetCenterOfMass({0, 0, 0});
        car.body->SetDrag(0.0f);
        auto* chassis = root->AddComponent<BoxCollider>();
        // The underside is 0.1 above the car's origin (0.4 - 0.3). A car on its wheels keeps it
        // clear of the road; without wheels the origin sinks to about -0.1.
        chassis->SetCenter({0, 0.4f, 0});
        chassis->SetSize({1.8f, 0.6f, 4.0f});
        const glm::vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int i = 0; i < (withWheels ? 4 : 0); ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), &root->Transform());
            w->Transform().SetLocalPosition(spots[i]);
            car.wheels[i] = w->AddComponent<WheelCollider>();
            car.wheels[i]->SetRadius(WheelRadius);
        }
        return car;
    }
    // Speed along the car's own nose, negative when it rolls backwards; sideways sliding does not
    // count.
    static float ForwardSpeed(const TestCar& car) { return glm::dot(car.body->Velocity(), car.body->Transform().Forward()); }

    GameObject* floor = nullptr;
};

TEST_F(WheelColliderTest, CarSettlesOnItsSuspension) {
    TestCar car = MakeCar();
    StepSeconds(3.0f);
    EXPECT_NEAR(car.body->Transform().Position().y, RestHeight, 0.02f);
    EXPECT_LT(glm::length(car.body->Velocity()), 0.05f);
    for (WheelCollider* wheel : car.wheels) {
        ASSERT_TRUE(wheel->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->GameObject().Tag(), "Road");
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        // A quarter of the weight is 2943 N, with a tolerance of about 235 N for the springs still
        // settling.
        EXPECT_NEAR(hit.force, CarMass * 9.81f / 4.0f, CarMass * 9.81f * 0.02f);
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.01f);
        EXPECT_NEAR(wheel->Rpm(), 0.0f, 1.0f);
        glm::vec3 position;
        glm::quat rotation;
        wheel->GetWorldPose(position, rotation);
        // The pose is the wheel's centre after the suspension is applied, so on a road at y 0 it
        // lies one radius up, not at the mount.
        EXPECT_NEAR(position.y, WheelRadius, 0.02f);
    }
}

// A parked car falls asleep on its wheels, stays where it is, and drives off when given torque.
// Wheels carry whichever body is above them now: moved to a car without wheels (set on them where it stands),
// they hold that one up and leave the first on its chassis.
TEST_F(WheelColliderTest, WheelsCarryTheBodyTheyRideOnNow) {
    TestCar first = MakeCar();
    TestCar second = MakeCar({10, 0.2f, 0}, false);
    StepSeconds(2.0f);
    ASSERT_NEAR(first.body->Transform().Position().y, RestHeight, 0.02f);
    // About -0.1, since the box's underside is 0.1 above the origin. It is measured here because
    // the first car must end at the same height once it has lost its wheels.
    const float onChassis = second.body->Transform().Position().y;  // its box stands on the road
    // Lifted first, so that the wheels arrive with the mounts above the road. At its chassis
    // height the mounts would be below the surface.
    second.body->Transform().SetPosition({10, RestHeight + 0.05f, 0});
    // Passing false keeps the local positions, so the wheels take the same mounting spots under
    // the second car instead of staying where they were in the world.
    for (WheelCollider* wheel : first.wheels) wheel->Transform().SetParent(&second.body->Transform(), false);
    // A body at rest may be asleep and would then hang in the air after losing its support.
    first.body->WakeUp();
    StepSeconds(3.0f);
    EXPECT_NEAR(first.body->Transform().Position().y, onChassis, 0.02f);
    EXPECT_NEAR(second.body->Transform().Position().y, RestHeight, 0.02f);
}

// Six seconds give the car time to come to rest and fall asleep. Contact must still be reported
// while it sleeps, and setting a torque on one wheel has to wake the body without an explicit
// WakeUp.
TEST_F(WheelColliderTest, ParkedCarSleepsAndWakesUnderTorque) {
    TestCar car = MakeCar();
    StepSeconds(6.0f);
    EXPECT_TRUE(car.body->IsSleeping());
    glm::vec3 parked = car.body->Transform().Position();
    EXPECT_NEAR(parked.y, RestHeight, 0.02f);
    for (WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->IsGrounded());
    car.wheels[2]->SetMotorTorque(500.0f);
    StepSeconds(1.0f);
    EXPECT_FALSE(car.body->IsSleeping());
    // 500 Nm on a radius of 0.35 m push with about 1429 N, which moves 1200 kg roughly 0.6 m in a
    // second without losses, so 0.3 leaves a wide margin.
    EXPECT_GT(car.body->Transform().Position().z, parked.z + 0.3f);
}

// The rear wheels are driven and the front ones roll along. Equal torque on both sides keeps the
// car straight, hence the tight limit on x.
TEST_F(WheelColliderTest, MotorTorqueAcceleratesAndRpmFollowsTheSpeed) {
    TestCar car = MakeCar();
    StepSeconds(1.0f);
    car.wheels[2]->SetMotorTorque(500.0f);
    car.wheels[3]->SetMotorTorque(500.0f);
    StepSeconds(3.0f);
    // The torques persist: nothing set them again.
    EXPECT_EQ(car.wheels[2]->MotorTorque(), 500.0f);
    float speed = ForwardSpeed(*&car);
    EXPECT_GT(speed, 3.0f);
    EXPECT_GT(car.body->Transform().Position().z, 4.0f);
    EXPECT_NEAR(car.body->Transform().Position().x, 0.0f, 0.05f);
    // Revolutions per minute of a wheel rolling without slip: speed over circumference, times 60.
    // At 3 m/s and a circumference of about 2.2 m that is roughly 82.
    float rolling = speed / (2.0f * 3.14159265f * WheelRadius) * 60.0f;
    for (WheelCollider* wheel : car.wheels) EXPECT_NEAR(wheel->Rpm(), rolling, rolling * 0.05f);
    WheelHit driven, free;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(driven));
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(free));
    EXPECT_GT(driven.forwardSlip, 0.0f);  // a driven tyre turns faster than the road goes by
    EXPECT_LT(std::abs(free.forwardSlip), driven.forwardSlip);
    EXPECT_NEAR(driven.sidewaysSlip, 0.0f, 0.01f);
}

// Runs the same drive for right and left. Multiplying a result by the steer angle makes it
// positive when both have the same sign, so one set of checks serves both directions.
TEST_F(WheelColliderTest, SteeringTurnsTheCarTowardTheSteeredSide) {
    for (float steer : {20.0f, -20.0f}) {
        SCOPED_TRACE(steer);
        // A fresh world each round keeps the previous car and road out of this one. It has to be
        // stepped itself, as the fixture's Step would not advance it.
        World local;
        SetUp();
        TestCar car = MakeCar();
        for (WheelCollider* w : {car.wheels[2], car.wheels[3]}) w->SetMotorTorque(400.0f);
        for (WheelCollider* w : {car.wheels[0], car.wheels[1]}) w->SetSteerAngle(steer);
        for (int i = 0; i < 180; ++i) local.Step(1.0f / 60.0f);
        glm::vec3 forward = car.body->Transform().Forward();
        // The sideways part of the heading must exceed 0.1 toward the steered side; the angle
        // cancels out of both sides.
        EXPECT_GT(forward.x * steer, 0.1f * std::abs(steer));
        EXPECT_GT(car.body->Transform().Position().x * steer, 0.0f);
        WheelHit hit;
        ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
        EXPECT_GT(hit.forwardDir.x * steer, 0.0f);
        EXPECT_GT(std::abs(car.body->AngularVelocity().y), 0.1f);
    }
}

// The largest float is a legal brake torque. Arithmetic on it can overflow to infinity, so the
// slip and the position are also checked to be finite.
TEST_F(WheelColliderTest, LargestBrakeTorqueLocksTheWheelsAndStopsTheCar) {
    TestCar car = MakeCar();
    for (WheelCollider* w : {car.wheels[2], car.wheels[3]}) w->SetMotorTorque(800.0f);
    StepSeconds(3.0f);
    float speed = ForwardSpeed(car);
    ASSERT_GT(speed, 4.0f);
    for (WheelCollider* w : car.wheels) {
        // Torque stays set until changed, so the motor is switched off before braking.
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(FLT_MAX);
    }
    // Three frames are enough to lock the wheels but not to stop the car, so the tyres must show a
    // clearly negative slip: they turn slower than the road goes by.
    Step(3);
    for (WheelCollider* w : car.wheels) {
        EXPECT_EQ(w->Rpm(), 0.0f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_LT(hit.forwardSlip, -1.0f);  // sliding on locked tyres
        EXPECT_TRUE(std::isfinite(hit.forwardSlip));
    }
    StepSeconds(4.0f);
    EXPECT_LT(std::abs(ForwardSpeed(car)), 0.05f);
    glm::vec3 p = car.body->Transform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, RestHeight, 0.05f);
    for (WheelCollider* w : car.wheels) EXPECT_EQ(w->Rpm(), 0.0f);
}

TEST_F(WheelColliderTest, WheelInTheAirReportsNoGroundAndSpinsFreely) {
    TestCar car = MakeCar({0, 20, 0});
    // A kinematic body does not fall, so the height of 20 stays exact for the pose check below.
    car.body->SetIsKinematic(true);
    car.wheels[0]->SetMotorTorque(100.0f);
    Step(10);
    WheelHit hit;
    EXPECT_FALSE(car.wheels[0]->IsGrounded());
    EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
    // A failed query leaves the hit at zeros, so a caller that ignores the return value reads no
    // stale contact.
    EXPECT_EQ(hit.normal, glm::vec3(0.0f));
    EXPECT_EQ(hit.forwardSlip, 0.0f);
    glm::vec3 position;
    glm::quat rotation;
    car.wheels[1]->GetWorldPose(position, rotation);
    // With nothing underneath, the suspension hangs at full length: 20 - 0.3 = 19.7.
    EXPECT_NEAR(position.y, 20.0f - car.wheels[1]->SuspensionDistance(), 1e-4f);
}

// A vehicle made standing on its wheels, its suspension already compressed (as a parked car is placed on the
// road), settles where it is: placing it is no landing.
TEST_F(WheelColliderTest, ACarPlacedOnItsCompressedWheelsStaysOnTheGround) {
    // The mounts start at about 0.316, less than the wheel radius of 0.35, so the springs are
    // pressed about 3 cm past the end of their travel. Released without restraint, they would
    // throw the car up.
    TestCar car = MakeCar({0, RestHeight - 0.1f, 0});
    float highest = car.body->Transform().Position().y;
    Step(2);  // through the first physics step
    for (int i = 0; i < 120; ++i) {
        Step();
        // Keeps the peak over the whole run, because a short hop would be gone by the time the
        // final height is checked.
        highest = std::max(highest, car.body->Transform().Position().y);
        for (WheelCollider* wheel : car.wheels) ASSERT_TRUE(wheel->IsGrounded()) << "frame " << i;
    }
    EXPECT_LT(highest, RestHeight + 0.02f);
    EXPECT_NEAR(car.body->Transform().Position().y, RestHeight, 0.02f);
}

// What a wheel's ray does and does not stand on.
TEST_F(WheelColliderTest, GroundContactHonoursTriggersLayersAndRadius) {
    // The arrange functions are plain pointers, so their lambdas cannot capture and get the car
    // and the road as arguments.
    struct Case {
        const char* name;
        void (*arrange)(TestCar& car, GameObject* floor);
        bool frontLeftGrounded;
    };
    const Case cases[] = {
        {"plain road", [](TestCar&, GameObject*) {}, true},
        {"trigger under the wheel",
         [](TestCar&, GameObject*) {
             // The zone fills y 0 to 0.4 under the front left wheel. If triggers counted as
             // ground, the hit would name "Zone" instead of "Road".
             GameObject* zone = GameObject::Create("Zone");
             zone->Transform().SetPosition({-0.8f, 0.2f, 1.3f});
             auto* box = zone->AddComponent<BoxCollider>();
             box->SetIsTrigger(true);
             box->SetSize({1, 0.4f, 1});
         },
         true},
        {"radius 0.001 takes the wheel out", [](TestCar& car, GameObject*) { car.wheels[0]->SetRadius(0.001f); }, false},
        {"wheel on a layer that ignores the road",
         [](TestCar& car, GameObject*) {
             // The road keeps layer 0 and only this wheel moves to 14, so the other wheels and the
             // chassis still meet the road.
             Physics::IgnoreLayerCollision(0, 14);
             car.wheels[0]->GameObject().SetLayer(14);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        SetUp();
        TestCar car = MakeCar();
        c.arrange(car, floor);
        for (int i = 0; i < 60; ++i) local.Step(1.0f / 60.0f);
        EXPECT_EQ(car.wheels[0]->IsGrounded(), c.frontLeftGrounded);
        // The opposite wheel is left alone in these cases, which shows that a change to one wheel
        // does not take the ground from another.
        EXPECT_TRUE(car.wheels[3]->IsGrounded());
        WheelHit hit;
        if (car.wheels[0]->GetGroundHit(hit)) EXPECT_EQ(hit.collider->GameObject().Name(), "Road");
        else EXPECT_EQ(hit.normal, glm::vec3(0.0f));
    }
}

// A board on one wheel under a body whose rotation is frozen rides like the cars do.
TEST_F(WheelColliderTest, OneWheelUnderARotationFrozenBodyHoldsItUp) {
    GameObject* board = GameObject::Create("Board");
    board->Transform().SetPosition({0, 0.6f, 0});
    auto* body = board->AddComponent<Rigidbody>();
    body->SetMass(80.0f);
    // One wheel cannot balance a body, so the rotation is frozen to keep the board from tipping
    // over.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    board->AddComponent<BoxCollider>()->SetSize({0.3f, 0.1f, 1.0f});
    GameObject* w = GameObject::Create("Wheel", &board->Transform());
    auto* wheel = w->AddComponent<WheelCollider>();
    wheel->SetRadius(0.2f);
    wheel->SetSuspensionDistance(0.2f);
    wheel->SetSuspensionSpring({8000.0f, 800.0f, 0.5f});
    StepSeconds(2.0f);
    EXPECT_TRUE(wheel->IsGrounded());
    // Radius plus the extension left under load: half of the 0.2 m travel is 0.1, the weight
    // presses the spring by 784.8 / 8000 = 0.098, and the board rests at about 0.202. Lying on its
    // own box it would be at 0.05.
    float expected = 0.2f + (0.1f - 80.0f * 9.81f / 8000.0f);
    EXPECT_NEAR(board->Transform().Position().y, expected, 0.02f);
    wheel->SetMotorTorque(40.0f);
    StepSeconds(1.0f);
    EXPECT_GT(body->Velocity().z, 1.0f);
}

// Bikes, cars and tanks: every layout settles on all its wheels and drives off under torque.
TEST_F(WheelColliderTest, VehiclesOfEveryLayoutSettleAndDrive) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> spots;
        float mass;
        RigidbodyConstraints constraints;
    };
    std::vector<glm::vec3> tank;
    // Six rows from z -2.5 to 2.5 with a wheel on either side, twelve in all.
    for (int i = 0; i < 6; ++i)
        for (float side : {-1.2f, 1.2f}) tank.emplace_back(side, 0.0f, -2.5f + i * 1.0f);
    const Case cases[] = {
        {"bike", {{0, 0, 0.7f}, {0, 0, -0.7f}}, 200.0f, RigidbodyConstraints::FreezeRotationZ},
        {"car", {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}}, 1200.0f,
         RigidbodyConstraints::None},
        {"tank", tank, 12000.0f, RigidbodyConstraints::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        SetUp();
        GameObject* root = GameObject::Create("Vehicle");
        root->Transform().SetPosition({0, 0.6f, 0});
        auto* body = root->AddComponent<Rigidbody>();
        body->SetMass(c.mass);
        body->SetConstraints(c.constraints);
        body->SetCenterOfMass({0, 0, 0});
        auto* hull = root->AddComponent<BoxCollider>();
        hull->SetCenter({0, 0.5f, 0});
        // Sized from the first spot, so that spot has to be an outermost one. For the car this
        // gives 0.4 + 1.6 = 2.0 wide and 1.5 + 2.6 = 4.1 long.
        hull->SetSize({0.4f + std::abs(c.spots.front().x) * 2.0f, 0.5f, 1.5f + std::abs(c.spots.front().z) * 2.0f});
        std::vector<WheelCollider*> wheels;
        // Springs sized so each wheel holds its share at half travel.
        float spring = c.mass * 9.81f / static_cast<float>(c.spots.size()) / 0.1f;
        for (const glm::vec3& spot : c.spots) {
            GameObject* w = GameObject::Create("Wheel", &root->Transform());
            w->Transform().SetLocalPosition(spot);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(0.35f);
            wheel->SetMass(20.0f);
            // The springs scale with the load, 9810 for the bike and 98100 for the tank, and the
            // damping is a fixed share of the spring, so light and heavy vehicles settle alike.
            wheel->SetSuspensionSpring({spring, spring * 0.12f, 0.5f});
            wheels.push_back(wheel);
        }
        for (int i = 0; i < 120; ++i) local.Step(1.0f / 60.0f);
        for (WheelCollider* wheel : wheels) EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_LT(glm::length(body->Velocity()), 0.1f);
        // The load presses each spring by 0.1 from the default neutral point of 0.15, which leaves
        // 0.05 of extension above the radius for all three layouts.
        EXPECT_NEAR(root->Transform().Position().y, 0.35f + 0.05f, 0.03f);
        // The wheels together push with a fifth of the weight, so the ideal acceleration is 0.2 *
        // 9.81, about 2 m/s², whatever the mass. One speed limit then fits a bike and a tank.
        for (WheelCollider* wheel : wheels) wheel->SetMotorTorque(c.mass * 9.81f * 0.35f * 0.2f / wheels.size());
        for (int i = 0; i < 120; ++i) local.Step(1.0f / 60.0f);
        EXPECT_GT(body->Velocity().z, 1.0f);
        // Allows a tilt of about 11 degrees from upright.
        EXPECT_GT(root->Transform().Up().y, 0.98f);
    }
}

// Bad values throw when they are set, before a simulation step can use them. Zero is refused for
// the mass, while the brake torque is refused when negative.
TEST_F(WheelColliderTest, BadWheelSettingsAreRefused) {
    TestCar car = MakeCar();
    EXPECT_THROW(car.wheels[0]->SetRadius(-1.0f), std::invalid_argument);
    EXPECT_THROW(car.wheels[0]->SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(car.wheels[0]->SetBrakeTorque(-5.0f), std::invalid_argument);
    EXPECT_THROW(car.wheels[0]->SetSuspensionSpring({-1.0f, 0.0f, 0.5f}), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
