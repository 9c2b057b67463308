/*
 * Drives a rigged car through CarController::Move, whose arguments are steering, throttle, foot
 * brake and handbrake, and reads back wheel torques, steer angle, speed, gear and revs. Settings
 * are written to the controller before the rig is activated, and a car runs at least one frame
 * before it gets a command from the test. Most checks read the result straight after Move, with no
 * step between, because Move applies its torques and speed cap at once. Longer runs use a
 * FullThrottle component that issues the command in each physics step. Cases that need a fresh car
 * build it in a world of their own.
 */
#include <cfloat>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/WheelHit.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/car/CarController.h"
#include "vehicles/tests/CarTestRig.h"

namespace App::Vehicles {
namespace {

using Testing::CarTestRig;

// Full throttle every physics step, noting the gear and revs each step leaves.
class FullThrottle : public Engine::Behaviour {
public:
    // The gear is read on both sides of Move, so a difference between the two means that this very
    // step shifted. Revs and speed are those found after Move.
    struct Sample {
        int gearBefore;
        int gearAfter;
        float revs;
        float kph;
    };
    // Must be set before the first physics step, since FixedUpdate uses it unchecked.
    Engine::Ref<CarController> car;
    std::vector<Sample> samples;

    void FixedUpdate() override {
        const int before = car->CurrentGear();
        car->Move(0.0f, 1.0f, 0.0f, 0.0f);
        // CurrentSpeed is in miles per hour whatever unit the top speed uses, so it goes through
        // metres per second first: 22.37 mph is 10 m/s, which is 36 km/h.
        const float kph = car->CurrentSpeed() / CarController::MetresPerSecondToMph * CarController::MetresPerSecondToKph;
        samples.push_back({before, car->CurrentGear(), car->Revs(), kph});
    }
};

class CarControllerTest : public Engine::EngineTest {
protected:
    // Created and through its first frame, standing on the track.
    CarTestRig& Ready(CarTestRig& rig) {
        rig.Activate();
        StepSeconds(1.0f);
        return rig;
    }
    // Sets the speed outright along the car's own facing, so a negative value rolls it backwards.
    // Calling it right before Move makes Move see exactly that speed.
    void Roll(CarTestRig& rig, float forwardSpeed) { rig.body->SetVelocity(rig.car->Transform().Forward() * forwardSpeed); }
};

TEST_F(CarControllerTest, AStandingCarWithoutCommandsHoldsItsHandbrake) {
    CarTestRig rig;
    Ready(rig);
    EXPECT_EQ(rig.controller->HandbreakInput(), 1.0f) << "the first frame's empty command already holds it";
    struct Case {
        float forwardSpeed;
        bool held;
    };
    // The limit lies above 1.4 m/s and no higher than 1.5 m/s, and it ignores direction. The
    // rolling cases follow held ones, so they also prove that letting go clears the FLT_MAX torque
    // from the rear wheels.
    for (const Case& c : {Case{0.0f, true}, Case{1.4f, true}, Case{-1.4f, true}, Case{1.5f, false}, Case{-3.0f, false}}) {
        SCOPED_TRACE(c.forwardSpeed);
        Roll(rig, c.forwardSpeed);
        rig.controller->Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(rig.controller->HandbreakInput(), c.held ? 1.0f : 0.0f);
        EXPECT_EQ(rig.wheels[2]->BrakeTorque(), c.held ? FLT_MAX : 0.0f);
        EXPECT_EQ(rig.wheels[0]->BrakeTorque(), 0.0f) << "the handbrake holds the rear wheels only";
    }
}

TEST_F(CarControllerTest, BrakeCommandsAndTheHandbrakeOverride) {
    CarTestRig rig;
    Ready(rig);
    struct Case {
        float footbrake;
        float handbrake;
        float brakeInput;
        float frontTorque;
        float rearTorque;
    };
    // Braking is the negative half of the foot brake's range: -0.5 becomes a brake input of 0.5
    // and, at a full torque of 1000, 500 on each wheel checked. The handbrake replaces the foot
    // brake's torque on the rear wheel rather than adding to it.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 0.0f, 0.0f},         // a positive foot brake brakes nothing
        {-0.5f, 0.0f, 0.5f, 500.0f, 500.0f},
        {-1.0f, 0.0f, 1.0f, 1000.0f, 1000.0f},
        {-3.0f, 0.0f, 1.0f, 1000.0f, 1000.0f},  // clamped to a full brake
        {-1.0f, 1.0f, 1.0f, 1000.0f, FLT_MAX},   // the handbrake wins on the rear wheels
        {0.0f, 2.0f, 0.0f, 0.0f, FLT_MAX},       // clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.footbrake << " " << c.handbrake);
        // At 5 m/s the car is well above the speed at which it holds its own handbrake, so FLT_MAX
        // on a rear wheel can come only from the handbrake argument.
        Roll(rig, 5.0f);
        rig.controller->Move(0.0f, 0.0f, c.footbrake, c.handbrake);
        EXPECT_EQ(rig.controller->BrakeInput(), c.brakeInput);
        EXPECT_EQ(rig.wheels[0]->BrakeTorque(), c.frontTorque);
        EXPECT_EQ(rig.wheels[1]->BrakeTorque(), c.frontTorque);
        EXPECT_EQ(rig.wheels[3]->BrakeTorque(), c.rearTorque);
    }
}

TEST_F(CarControllerTest, AParalysedCarIgnoresEveryCommandUntilReset) {
    CarTestRig rig;
    Ready(rig);
    rig.controller->Paralyze(2.0f);
    // Rolling rules out the standing car's automatic handbrake: the handbrake seen below is held
    // by the paralysis, although the command passes 0 for it.
    Roll(rig, 5.0f);
    rig.controller->Move(1.0f, 1.0f, -1.0f, 0.0f);
    EXPECT_EQ(rig.controller->CurrentSteerAngle(), 0.0f);
    EXPECT_EQ(rig.controller->AccelInput(), 0.0f);
    EXPECT_EQ(rig.controller->BrakeInput(), 0.0f);
    EXPECT_EQ(rig.controller->HandbreakInput(), 1.0f);
    for (Engine::WheelCollider* wheel : rig.wheels) EXPECT_EQ(wheel->MotorTorque(), 0.0f);
    EXPECT_EQ(rig.wheels[2]->BrakeTorque(), FLT_MAX);

    // No step runs between Paralyze and here, so it is the reset and not the passing of time that
    // frees the car. The full steering command then gives 30 degrees at once.
    rig.controller->ResetStates();
    rig.controller->Move(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(rig.controller->CurrentSteerAngle(), 30.0f);
    EXPECT_EQ(rig.wheels[0]->SteerAngle(), 30.0f);
    EXPECT_GT(rig.wheels[0]->MotorTorque(), 0.0f);
    EXPECT_EQ(rig.controller->HandbreakInput(), 0.0f);
}

TEST_F(CarControllerTest, DriveTypesShareTheTorqueAmongTheirWheels) {
    // The arrays are sized for six wheels; the four-wheeled cases fill and read the first four
    // entries.
    struct Case {
        CarDriveType drive;
        int wheels;
        float forward[6];
        float reverse[6];
    };
    // Full torque 2400, reverse torque 400; no traction control, so the first step gives all of it.
    const Case cases[] = {
        {CarDriveType::FourWheelDrive, 6, {400, 400, 400, 400, 400, 400}, {-400, -400, -400, -400, -400, -400}},
        {CarDriveType::FrontWheelDrive, 4, {1200, 1200, 0, 0}, {-400, -400, 0, 0}},
        {CarDriveType::RearWheelDrive, 4, {0, 0, 1200, 1200}, {0, 0, -400, -400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drive));
        // Declared before the rig, so that it is destroyed after it. A new world per case also
        // means no torque is left over from the previous drive type.
        Engine::World local;
        CarTestRig rig(c.wheels);
        rig.controller->m_CarDriveType = c.drive;
        rig.Activate();
        local.Step(FrameDelta);
        rig.controller->Move(0.0f, 1.0f, 0.0f, 0.0f);
        for (int i = 0; i < c.wheels; ++i) EXPECT_FLOAT_EQ(rig.wheels[std::size_t(i)]->MotorTorque(), c.forward[i]) << i;
        rig.controller->Move(0.0f, -1.0f, 0.0f, 0.0f);
        for (int i = 0; i < c.wheels; ++i) EXPECT_FLOAT_EQ(rig.wheels[std::size_t(i)]->MotorTorque(), c.reverse[i]) << i;
    }
}

TEST_F(CarControllerTest, TheSpeedCapHoldsTheTopSpeedInItsOwnUnitExceptForTheAI) {
    struct Case {
        SpeedType unit;
        bool optimizedForAI;
        float expectedSpeed;  // m/s, from 60 m/s with a top speed of 100
    };
    // 60 m/s is about 134 mph or 216 km/h, above the cap in either unit. The cap leaves 100 /
    // 2.2369363 = 44.7 m/s or 100 / 3.6 = 27.8 m/s, and an AI-optimized car keeps its 60.
    for (const Case& c : {Case{SpeedType::MPH, false, 100.0f / 2.2369363f}, Case{SpeedType::KPH, false, 100.0f / 3.6f},
                          Case{SpeedType::KPH, true, 60.0f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.unit) << " " << c.optimizedForAI);
        Engine::World local;
        CarTestRig rig;
        rig.controller->m_SpeedType = c.unit;
        rig.controller->m_Topspeed = 100.0f;
        rig.Activate();
        local.Step(FrameDelta);
        rig.controller->SetOptimizedForAI(c.optimizedForAI);
        Roll(rig, 60.0f);
        rig.controller->Move(0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_NEAR(glm::length(rig.body->Velocity()), c.expectedSpeed, 0.01f);
        EXPECT_NEAR(rig.controller->CurrentSpeed(), c.expectedSpeed * 2.2369363f, 0.05f) << "always miles per hour";
    }
}

TEST_F(CarControllerTest, TheHeadingCorrectionFollowsSmallTurnsAndSkipsTheSeam) {
    CarTestRig rig;
    rig.controller->m_SteerHelper = 1.0f;
    Ready(rig);
    struct Case {
        float fromYaw;
        float toYaw;
        float turnedBy;  // degrees the velocity turns
    };
    // The velocity turns by the full change in yaw when that is small, here up to 8 degrees. A
    // change of 30 is ignored, and so is 359 to 1: the plain difference of the angles is -358,
    // although the car really turned by 2.
    const Case cases[] = {{0.0f, 5.0f, 5.0f}, {20.0f, 12.0f, -8.0f}, {359.0f, 1.0f, 0.0f}, {0.0f, 30.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromYaw << " to " << c.toYaw);
        rig.car->Transform().SetEulerAngles({0.0f, c.fromYaw, 0.0f});
        // Stores the yaw that SteerHelper measures from, so it has to run between the two
        // rotations; after the second one the difference would be zero.
        rig.controller->UpdateOldRotation();
        rig.car->Transform().SetEulerAngles({0.0f, c.toYaw, 0.0f});
        rig.body->SetVelocity({0.0f, 0.0f, 10.0f});
        rig.controller->SteerHelper();
        const glm::vec3 v = rig.body->Velocity();
        // The velocity starts along +z, so atan2(x, z) is the angle it was turned by, positive
        // towards +x.
        EXPECT_NEAR(glm::degrees(std::atan2(v.x, v.z)), c.turnedBy, 0.01f);
    }
}

// On the flat track at full throttle: up through the gears one at a time, the revs climbing within each gear
// and falling back at each shift, the gear always the one that matches the share of the top speed in the
// top speed's own unit.
TEST_F(CarControllerTest, GearsAndRevsFollowTheSpeedOnAFlatTrack) {
    // Five gears split the 90 km/h top speed into shares of 18 km/h, so the shifts are due at 18,
    // 36, 54 and 72 km/h, four in all. Judging the speed in mph against a top speed in km/h would
    // put them elsewhere.
    CarTestRig rig;
    rig.controller->m_SpeedType = SpeedType::KPH;
    rig.controller->m_Topspeed = 90.0f;
    rig.controller->m_Downforce = 0.0f;
    rig.controller->m_RevRangeBoundary = 0.6f;  // rev ranges that overlap little: a clear fall at each shift
    auto* throttle = rig.car->AddComponent<FullThrottle>();
    throttle->car = rig.controller;
    rig.Activate();
    StepSeconds(10.0f);

    ASSERT_FALSE(throttle->samples.empty());
    EXPECT_EQ(throttle->samples.back().gearAfter, rig.controller->NoOfGears - 1) << "top gear reached";
    EXPECT_GT(throttle->samples.back().kph, 85.0f);
    int shifts = 0;
    for (std::size_t i = 1; i < throttle->samples.size(); ++i) {
        const auto& sample = throttle->samples[i];
        ASSERT_GE(sample.revs, 0.0f);
        ASSERT_LE(sample.revs, 1.0f);
        ASSERT_GE(sample.gearAfter, sample.gearBefore) << "no downshift while accelerating";
        ASSERT_LE(sample.gearAfter - sample.gearBefore, 1) << "one gear at a time";
        if (sample.gearAfter > sample.gearBefore) {
            ++shifts;
            // The revs of the shifting step are still the old gear's; the next gear's start lower and climb.
            float lowestAfter = sample.revs;
            // Looks at up to 24 steps after the shift, about half a second, and stops at the end
            // of the recording if that comes sooner.
            for (std::size_t j = i + 1; j < std::min(i + 25, throttle->samples.size()); ++j)
                lowestAfter = std::min(lowestAfter, throttle->samples[j].revs);
            EXPECT_LT(lowestAfter, sample.revs - 0.05f) << "the revs fall back after the shift at step " << i;
        }
        // Up when past the next gear's share of the top speed: km/h against km/h.
        const float share = sample.kph / 90.0f;
        if (sample.gearAfter > sample.gearBefore) {
            // Gears count from 0, so the number of the new gear is also the share that had to be
            // passed: going from 0 to 1 needs more than 1/5.
            EXPECT_GT(share, static_cast<float>(sample.gearAfter) / 5.0f) << i;
        }
        // The top gear, 4, has no upper limit to check. In the others the speed may pass the shift
        // point by 0.01 of the top speed, which is 0.9 km/h.
        if (sample.gearAfter < 4) {
            EXPECT_LE(share, static_cast<float>(sample.gearAfter + 1) / 5.0f + 0.01f) << i;
        }
    }
    EXPECT_EQ(shifts, 4);
}

TEST_F(CarControllerTest, TractionControlCutsTorqueWhileTheDrivenWheelsSpin) {
    struct Case {
        const char* ground;
        float gripStiffness;
        bool cut;
    };
    for (const Case& c : {Case{"dry", 1.0f, false}, Case{"ice", 0.05f, true}}) {
        SCOPED_TRACE(c.ground);
        Engine::World local;
        CarTestRig rig;
        rig.controller->m_TractionControl = 1.0f;
        for (Engine::WheelCollider* wheel : rig.wheels) {
            // A copy of the wheel's curve, so the changed stiffness has no effect until it is
            // written back with SetForwardFriction.
            Engine::WheelFrictionCurve grip = wheel->ForwardFriction();
            grip.stiffness = c.gripStiffness;
            wheel->SetForwardFriction(grip);
        }
        auto* throttle = rig.car->AddComponent<FullThrottle>();
        throttle->car = rig.controller;
        rig.Activate();
        // With traction control on, the torque needs time to settle: it climbs to the full 2400 on
        // dry ground, while the spinning wheels on ice keep it below 500.
        for (int i = 0; i < 120; ++i) local.Step(FrameDelta);
        if (c.cut) {
            EXPECT_LT(rig.controller->CurrentTorque(), 500.0f);
        } else {
            EXPECT_FLOAT_EQ(rig.controller->CurrentTorque(), 2400.0f) << "back to the full torque, never above";
        }
    }
}

TEST_F(CarControllerTest, WheelMeshesTurnAndSteerWithTheWheelsAndRestWhenNotAnimated) {
    CarTestRig rig;
    auto* throttle = rig.car->AddComponent<FullThrottle>();
    throttle->car = rig.controller;
    rig.Activate();
    StepSeconds(1.0f);
    rig.controller->Animate(FrameDelta);
    const glm::quat spunBefore = rig.meshes[2]->Transform().Rotation();
    StepSeconds(0.05f);
    rig.controller->Animate(FrameDelta);
    // Opposite quaternions stand for the same rotation, hence the absolute value. A dot product
    // under 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(spunBefore, rig.meshes[2]->Transform().Rotation())), 0.9999f) << "the wheel turns";
    glm::vec3 position;
    glm::quat rotation;
    rig.wheels[2]->GetWorldPose(position, rotation);
    EXPECT_NEAR(glm::distance(rig.meshes[2]->Transform().Position(), position), 0.0f, 1e-4f);

    rig.controller->Move(1.0f, 1.0f, 0.0f, 0.0f);
    rig.controller->Animate(FrameDelta);
    // Taking the car's own rotation out leaves the wheel's rotation relative to the body.
    const glm::quat wheelInCar = glm::inverse(rig.car->Transform().Rotation()) * rig.meshes[0]->Transform().Rotation();
    // The wheel spins about its x axis, so this vector stays put however far the wheel has rolled
    // and shows the steering alone. A steer of 30 degrees moves it to (cos 30, 0, -sin 30), which
    // is why z is negated in the angle.
    const glm::vec3 axle = wheelInCar * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(-axle.z, axle.x)), 30.0f, 0.5f) << "the front wheel steers";

    // Switching the animation off puts the mesh back at once to its rest place with no rotation.
    // The car then drives on under full throttle, and a later Animate call must not move the mesh
    // again.
    rig.controller->SetAnimated(false);
    EXPECT_FALSE(rig.controller->Animated());
    EXPECT_EQ(rig.meshes[0]->Transform().LocalPosition(), glm::vec3(-0.8f, 0.4f, 1.35f));
    EXPECT_EQ(rig.meshes[0]->Transform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StepSeconds(0.2f);
    rig.controller->Animate(FrameDelta);
    EXPECT_EQ(rig.meshes[0]->Transform().LocalPosition(), glm::vec3(-0.8f, 0.4f, 1.35f)) << "not animated: left alone";
}

}  // namespace
}  // namespace App::Vehicles
