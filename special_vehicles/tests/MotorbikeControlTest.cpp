/*
 * Checks a motorbike's drive and the lean of its model against worked numbers. Most cases set the
 * body's velocity by hand, give the drive one command and read wheel torques, steer angle, gear or
 * revs at once, so no physics step comes between to change the speed. The paralysis, airborne and
 * switch-off tests do step, since passing time or lost ground contact is what they are about. The
 * last two tests bypass the drive and feed speed and steering to the animator. Each test builds a
 * new bike, but the cases of one table share it.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/tests/fixtures/FixtureMotorbike.h"

namespace App::SpecialVehicles {
namespace {

// Multiplying by this turns km/h into the m/s that the body's velocity uses: 60 km/h becomes about
// 16.67 m/s.
constexpr float Kph = 1.0f / 3.6f;

// A motorbike standing on flat ground, its wheels settled; commands go to its drive directly, with the
// body's velocity set to the speed each case names.
class MotorbikeControlTest : public Engine::EngineTest {
protected:
    MotorbikeControlTest() {
        Tags::DeclareAll();
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        ground->SetSize({400.0f, 1.0f, 400.0f});
        // The box is 1 m thick, so its centre at -0.5 puts the upper face at y = 0, the height the
        // bike is placed at.
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        bike = Testing::MakeFixtureMotorbike({0.0f, 0.0f, 0.0f});
        control = bike.control;
        // The wheels have to be on the ground before a test begins, because in the air the drive
        // leaves the front wheel unsteered.
        StepSeconds(1.0f);
    }

    // Rolling along its own forward axis at v m/s.
    void Roll(float v) { bike.body->SetVelocity(bike.root->Transform().Forward() * v); }
    // Signed pitch, positive with the nose down: an Euler angle of 330 comes back as -30, so
    // values either side of level can be compared.
    float Pitch() const { return Engine::Mathf::DeltaAngle(0.0f, bike.root->Transform().EulerAngles().x); }

    Testing::FixtureMotorbike bike;
    MotorbikeControl* control = nullptr;
};

// The front wheel is expected to get a quarter of the rear wheel's motor torque, 450 against 1800
// at full throttle, but the same brake torque. With throttle and brake both released the bike is
// held at full brake torque at 0.5 m/s either way and left free from 0.8 m/s.
TEST_F(MotorbikeControlTest, ThrottleReverseAndBrakeSetTheWheelTorques) {
    const float hold = control->breakTorque;
    const struct {
        const char* name;
        float speed, throttle, brake;
        float backTorque, brakeTorque;
    } cases[] = {
        {"full throttle drives the rear wheel", 5.0f, 1.0f, 0.0f, 1800.0f, 0.0f},
        {"half reverse while rolling back slowly", -1.0f, -0.5f, 0.0f, -200.0f, 0.0f},
        {"no reverse torque beyond 2 m/s backward", -2.5f, -1.0f, 0.0f, 0.0f, 0.0f},
        {"the brake cuts the motor", 10.0f, 1.0f, 0.5f, 0.0f, 0.5f * hold},
        {"released at 0.5 m/s holds", 0.5f, 0.0f, 0.0f, 0.0f, hold},
        {"released backward at 0.5 m/s holds", -0.5f, 0.0f, 0.0f, 0.0f, hold},
        {"released at 0.8 m/s coasts", 0.8f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roll(c.speed);
        control->Control(0.0f, c.throttle, c.brake, 0.0f);
        EXPECT_FLOAT_EQ(bike.backWheel->MotorTorque(), c.backTorque);
        EXPECT_FLOAT_EQ(bike.frontWheel->MotorTorque(), 0.25f * c.backTorque);
        EXPECT_FLOAT_EQ(bike.backWheel->BrakeTorque(), c.brakeTorque);
        EXPECT_FLOAT_EQ(bike.frontWheel->BrakeTorque(), c.brakeTorque);
    }
    // The road vehicles' interface passes the foot brake as a value of 0 or below.
    Roll(10.0f);
    control->Move(0.0f, 0.0f, -0.4f, 0.0f);
    EXPECT_FLOAT_EQ(bike.backWheel->BrakeTorque(), 0.4f * hold);
}

// Between 20 and 100 km/h the limit falls in a straight line: 60 km/h is halfway, so 30 - 0.5 * 25
// = 17.5 degrees. Steering is scaled by the full lock first and only then cut to the limit, which
// is why 0.2 at 60 km/h gives 0.2 * 30 = 6 and not 3.5. Rolling backward counts by its absolute
// speed.
TEST_F(MotorbikeControlTest, TheSteeringLimitNarrowsWithSpeed) {
    // Limits of this bike: full lock 30 degrees to 20 km/h, 5 degrees from 100 km/h.
    const struct {
        float kph, steering, angle;
    } cases[] = {
        {0.0f, 1.0f, 30.0f},    {20.0f, -1.0f, -30.0f}, {60.0f, 1.0f, 17.5f}, {60.0f, -1.0f, -17.5f},
        {60.0f, 0.2f, 6.0f},    {60.0f, 0.0f, 0.0f},    {120.0f, 1.0f, 5.0f}, {120.0f, -0.1f, -3.0f},
        {-60.0f, 1.0f, 17.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kph << " km/h, steering " << c.steering);
        Roll(c.kph * Kph);
        control->Control(c.steering, 0.0f, 0.0f, 0.0f);
        EXPECT_NEAR(bike.frontWheel->SteerAngle(), c.angle, 1e-3f);
    }
}

TEST_F(MotorbikeControlTest, EveryCommandStandsTheBikeUpKeepingPitchAndHeading) {
    bike.root->Transform().SetEulerAngles({10.0f, 70.0f, 25.0f});
    control->Control(0.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 angles = bike.root->Transform().EulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 70.0f, 1e-3f);
    // The remaining roll may read just below 360 as well as just above 0, and DeltaAngle takes
    // both as nearly 0.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, angles.z), 0.0f, 1e-3f);
}

TEST_F(MotorbikeControlTest, AParalysedBikeGetsNoThrottleNorSteeringButAFullHandbrakeUntilItsTimeIsOver) {
    control->Paralyze(5.0f);
    // The shorter time replaces the 5 s, so the 1.1 s stepped below are enough to end the
    // paralysis.
    control->Paralyze(1.0f);  // a new call restarts it
    Roll(0.5f);
    control->Control(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(bike.backWheel->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(bike.frontWheel->SteerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(control->HandbreakInput(), 1.0f);
    EXPECT_FLOAT_EQ(bike.backWheel->BrakeTorque(), control->breakTorque) << "only the hold below 0.8 m/s";
    // At 5 m/s the low-speed hold no longer applies, so any brake torque left would have to come
    // from the brake input of 1.
    Roll(5.0f);
    control->Control(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(bike.backWheel->BrakeTorque(), 0.0f) << "the brake is taken as 0 too";

    StepSeconds(1.1f);
    Roll(5.0f);
    control->Control(1.0f, 1.0f, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(bike.backWheel->MotorTorque(), 1800.0f);
    EXPECT_FLOAT_EQ(control->HandbreakInput(), 0.3f);
}

// Gears count from 0 to 4 and each command shifts by one at most. At 199 km/h the first four calls
// reach gear 4 and the rest stay there; at 10 km/h four calls lead back down to 0.
TEST_F(MotorbikeControlTest, GearsClimbOneAtATimeToTheLastAndRevsFollowTheSpeedInsideAGear) {
    Roll(199.0f * Kph);
    for (int call = 1; call <= 10; ++call) {
        control->Control(0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_EQ(control->CurrentGear(), std::min(call, 4)) << "call " << call;
    }
    Roll(10.0f * Kph);
    for (int call = 1; call <= 4; ++call) {
        control->Control(0.0f, 1.0f, 0.0f, 0.0f);
        EXPECT_EQ(control->CurrentGear(), 4 - call);
    }

    // Half the top speed sits in the middle of the third gear's band: its revs run from 0.64 to 1.
    Roll(100.0f * Kph);
    // The gear needs two of these calls to climb from 0 to 2. No physics step runs between them,
    // so the speed stays at 100 km/h, and the revs end at the middle of their range: (0.64 + 1) /
    // 2 = 0.82.
    for (int call = 0; call < 400; ++call) control->Control(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(control->CurrentGear(), 2);
    EXPECT_NEAR(control->Revs(), 0.82f, 1e-3f);
    EXPECT_NEAR(control->GetRevs(), 0.82f, 1e-3f);
    EXPECT_FLOAT_EQ(control->GetAccelerationInput(), 1.0f);

    Roll(-100.0f * Kph);
    control->Control(0.0f, -1.0f, 0.0f, 0.0f);
    EXPECT_GT(control->Revs(), 0.0f);
    EXPECT_FLOAT_EQ(control->GetRevs(), 0.0f) << "no revs for the sound while rolling backward";
}

// The tipping and the missing steering go together: a bike that is not tipped, because it is past
// sixty degrees or ridden by AI, still takes the full 30 degrees of steering in the air.
TEST_F(MotorbikeControlTest, InTheAirTheNoseIsTippedDownUntilSixtyDegreesAndTheFrontWheelIsNotSteered) {
    const struct {
        const char* name;
        float pitch;
        bool aiOptimized;
        bool tipped;
    } cases[] = {
        {"level", 0.0f, false, true},
        {"nose up", -30.0f, false, true},
        {"nose down 40 degrees", 40.0f, false, true},
        {"nose down 65 degrees", 65.0f, false, false},
        {"an AI-ridden bike", 0.0f, true, false},
    };
    // Strong enough for one physics step of it to show in the pitch.
    control->frontTiltForce = 3000.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bike.root->Transform().SetPositionAndRotation({0.0f, 30.0f, 0.0f}, Engine::Mathf::Euler(c.pitch, 0.0f, 0.0f));
        bike.body->SetVelocity(glm::vec3(0.0f));
        bike.body->SetAngularVelocity(glm::vec3(0.0f));
        control->SetOptimizedForAI(c.aiOptimized);
        StepSeconds(0.1f);  // the wheels find no ground
        ASSERT_FALSE(bike.frontWheel->IsGrounded());
        // The steps that lift the wheels off the ground may also have turned the bike, so pitch
        // and spin are set again to make the command act on exactly the named angle.
        bike.root->Transform().SetRotation(Engine::Mathf::Euler(c.pitch, 0.0f, 0.0f));
        bike.body->SetAngularVelocity(glm::vec3(0.0f));
        control->Control(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(bike.frontWheel->SteerAngle(), c.tipped ? 0.0f : 30.0f);
        const float before = Pitch();
        StepSeconds(0.05f);
        if (c.tipped)
            EXPECT_GT(Pitch(), before + 0.01f);
        else
            EXPECT_NEAR(Pitch(), before, 0.01f);
    }
}

TEST_F(MotorbikeControlTest, SwitchedOffTheLeanSettlesForASecondThenTheModelIsLeftAlone) {
    MotorbikeAnimator& model = *bike.animator;
    model.SetSpeed(10.0f, 10.0f, 0.0f, true);
    ASSERT_FLOAT_EQ(model.LastTiltAngle(), -30.0f);

    control->SetAnimated(false);
    EXPECT_FALSE(control->Animated());
    // Twelve frames last about 0.2 s, in which the lean goes back 20 degrees, from -30 to -10.
    // Step lets the time pass that the one-second settling is measured by.
    for (int frame = 0; frame < 12; ++frame) {
        control->Animate(FrameDelta);
        Step();
    }
    EXPECT_NEAR(model.LastTiltAngle(), -10.0f, 2.0f) << "back toward 0 at 100 degrees per second";
    StepSeconds(1.0f);
    // The lean is put back to -30 by hand, so that an Animate call that still worked would show as
    // a change.
    model.SetSpeed(10.0f, 10.0f, 0.0f, true);
    control->Animate(FrameDelta);
    EXPECT_FLOAT_EQ(model.LastTiltAngle(), -30.0f) << "no longer updated";

    control->SetAnimated(true);
    control->Animate(FrameDelta);
    EXPECT_GT(model.LastTiltAngle(), -30.0f) << "resumed at once";
}

// The animator alone, fed directly.
TEST_F(MotorbikeControlTest, TheBodyLeansWithSpeedSquaredTimesSteeringAtItsRateLimit) {
    MotorbikeAnimator& model = *bike.animator;
    const struct {
        const char* name;
        float speed, steer;
        float firstStep, settled;
    } cases[] = {
        {"standing still", 0.0f, 20.0f, 0.0f, 0.0f},
        {"10 m/s, 10 degrees left", 10.0f, -10.0f, 10.0f, 30.0f},
        {"10 m/s, 10 degrees right", 10.0f, 10.0f, -10.0f, -30.0f},
        {"reversing leans the same way", -10.0f, 10.0f, -10.0f, -30.0f},
        {"3 m/s, 5 degrees", 3.0f, 5.0f, -4.5f, -4.5f},
    };
    // The lean is a tenth of speed squared times steering, with the opposite sign, cut at 30
    // degrees: 3 m/s and 5 degrees give -4.5, while 10 m/s and 10 degrees would give -100 and stop
    // at -30. Each call of 0.1 s moves it 10 degrees at most, so three calls reach the limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument, true, sets the lean at once without the rate limit, so each case
        // starts upright.
        model.SetSpeed(0.0f, 0.0f, 0.0f, true);
        model.SetSpeed(c.speed, c.steer, 0.1f, false);
        EXPECT_NEAR(model.LastTiltAngle(), c.firstStep, 1e-3f);
        model.SetSpeed(c.speed, c.steer, 0.1f, false);
        model.SetSpeed(c.speed, c.steer, 0.1f, false);
        EXPECT_NEAR(model.LastTiltAngle(), c.settled, 1e-3f) << "reached after 0.3 s";
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, model.tiltObject->LocalEulerAngles().z), c.settled, 1e-2f);
    }
}

TEST_F(MotorbikeControlTest, TheHandlebarAndTheWheelsFollowTheWheelColliders) {
    MotorbikeAnimator& model = *bike.animator;
    const struct {
        float steer, handlebar;
    } cases[] = {{20.0f, 20.0f}, {-30.0f, -30.0f}, {200.0f, 20.0f}};
    // A steer angle of 200 is expected to turn the handlebar to 20, half a turn less, and not to a
    // 30 degree stop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steer);
        bike.frontWheel->SetSteerAngle(c.steer);
        model.SetSpeed(0.0f, c.steer, 0.1f, false);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, model.handles->LocalEulerAngles().y), c.handlebar, 1e-2f);
    }
    glm::vec3 at;
    glm::quat turned;
    bike.backWheel->GetWorldPose(at, turned);
    EXPECT_LT(glm::distance(model.backWheel->Position(), at), 1e-4f);
    bike.frontWheel->GetWorldPose(at, turned);
    EXPECT_LT(glm::distance(model.frontWheel->Position(), at), 1e-3f);
}

}  // namespace
}  // namespace App::SpecialVehicles
