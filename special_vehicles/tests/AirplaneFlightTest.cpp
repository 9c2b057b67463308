#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/tests/fixtures/FixtureAirplane.h"

namespace App::Vehicles::Airplane {
namespace {

using Testing::FixtureAirplane;

// Holds one set of inputs on the flight model at every physics step, as the player's input does, and counts
// the steps.
class HeldInput : public Engine::Behaviour {
public:
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f, throttle = 0.0f;
    bool airBrakes = false;
    int steps = 0;
    void FixedUpdate() override {
        GetComponent<AirplaneController>()->Move(roll, pitch, yaw, throttle, airBrakes);
        ++steps;
    }
};

class AirplaneFlightTest : public Engine::EngineTest {
protected:
    AirplaneFlightTest() {
        Tags::DeclareAll();
        WhoIs::Initialize();
    }

    // Held still in the air (no gravity), or on its wheels on a ground of layer "Ground".
    FixtureAirplane Make(glm::vec3 at, bool onGround = false) {
        if (onGround && !ground) {
            ground = Engine::GameObject::Create("Ground");
            ground->SetLayer(Layers::Ground);
            ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground->AddComponent<Engine::BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        }
        FixtureAirplane plane = Testing::MakeFixtureAirplane(at, onGround);
        plane.controller->Initialize(true);
        plane.controller->SetIsActive(true);
        return plane;
    }
    static HeldInput& Hold(const FixtureAirplane& plane) { return *plane.root->AddComponent<HeldInput>(); }
    // Frames until the held input has run that many more physics steps.
    void StepPhysics(const HeldInput& input, int steps) {
        const int until = input.steps + steps;
        while (input.steps < until) Step();
    }

    Engine::GameObject* ground = nullptr;
};

// One physics step from a set state: thrust, lift and drag as the model's formulas give them. Lift is
// speed² × 0.002 per unit of mass × (1 - speed / 300), along the airplane's up for level flight.
TEST_F(AirplaneFlightTest, OneStepOfForcesFollowsSpeedThrottleAndAirBrakes) {
    struct Case {
        const char* name;
        float speed;
        float throttleInput;
        bool airBrakes;
        float throttle;      // after the step
        float drag;          // the body's linear drag after the step
        float angularDrag;   // the body's angular drag after the step
        float climb;         // vertical acceleration, m/s²
    };
    const float step = Engine::Time::FixedDeltaTime();
    const Case cases[] = {
        {"thrust from rest", 0.0f, 1.0f, false, 0.3f * step, 0.0f, 0.05f, 0.0f},
        {"lift at cruise", 100.0f, 0.0f, false, 0.0f, 0.1f, 0.05f * 100.0f, 100.0f * 100.0f * 0.002f * (2.0f / 3.0f)},
        {"air brakes triple the drag", 100.0f, 0.0f, true, 0.0f, 0.3f, 0.05f * 100.0f, 13.333f},
        {"no lift at the zero-lift speed", 300.0f, 0.0f, false, 0.0f, 0.3f, 0.05f * 300.0f, 0.0f},
        {"nearly still: drag back to the body's own", 0.05f, 0.0f, false, 0.0f, 0.0f, 0.05f, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureAirplane plane = Make({x += 50.0f, 200.0f, 0.0f});
        plane.body->SetVelocity({0.0f, 0.0f, c.speed});
        HeldInput& input = Hold(plane);
        input.throttle = c.throttleInput;
        input.airBrakes = c.airBrakes;
        StepPhysics(input, 1);
        AirplaneController& flight = *plane.controller;
        EXPECT_NEAR(flight.Throttle(), c.throttle, 1e-5f);
        EXPECT_NEAR(flight.EnginePower(), c.throttle * 40.0f * FixtureAirplane::Mass, 1e-2f);
        EXPECT_NEAR(flight.ForwardSpeed(), c.speed, 1e-3f);
        EXPECT_NEAR(plane.body->Drag(), c.drag, 1e-4f);
        EXPECT_NEAR(plane.body->AngularDrag(), c.angularDrag, 1e-3f);
        EXPECT_NEAR(plane.body->Velocity().y / step, c.climb, 0.05f);
        if (c.speed == 0.0f) {
            EXPECT_NEAR(plane.body->Velocity().z / step, flight.EnginePower() / FixtureAirplane::Mass, 1e-3f)
                << "thrust along the nose";
        }
    }
}

// The throttle moves at 0.3 per second of full input and holds at input 0; the stick's input is clamped.
TEST_F(AirplaneFlightTest, ThrottleRampsAtItsRateAndHoldsWithoutInput) {
    FixtureAirplane plane = Make({0.0f, 200.0f, 0.0f});
    HeldInput& input = Hold(plane);
    input.throttle = 5.0f;
    StepPhysics(input, 100);
    EXPECT_NEAR(plane.controller->Throttle(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(plane.controller->ThrottleInput(), 1.0f) << "clamped";
    input.throttle = 0.0f;
    StepPhysics(input, 50);
    EXPECT_NEAR(plane.controller->Throttle(), 0.6f, 1e-4f) << "held";
    input.throttle = 1.0f;
    StepPhysics(input, 100);
    EXPECT_FLOAT_EQ(plane.controller->Throttle(), 1.0f) << "full after 1 / 0.3 s in all";
}

// Banked with no roll input, the model rolls itself back: the roll input becomes -angle × 0.2 and the pitch
// input adds the turn's nose-up pull. Pointing straight up, the angles keep their last values.
TEST_F(AirplaneFlightTest, AutoLevelsABankAndKeepsItsAnglesWithTheNoseStraightUp) {
    FixtureAirplane plane = Make({0.0f, 200.0f, 0.0f});
    plane.root->Transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    plane.body->SetVelocity({0.0f, 0.0f, 50.0f});
    HeldInput& input = Hold(plane);
    StepPhysics(input, 1);
    AirplaneController& flight = *plane.controller;
    const float roll = flight.RollAngle();
    EXPECT_NEAR(std::abs(roll), Engine::Mathf::Deg2Rad * 30.0f, 0.01f);
    EXPECT_NEAR(flight.RollInput(), -roll * 0.2f, 1e-4f);
    const float bank = std::sin(roll);
    EXPECT_NEAR(flight.PitchInput(), -flight.PitchAngle() * 0.2f - bank * bank * 0.5f, 1e-4f);

    input.SetEnabled(false);
    plane.root->Transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    plane.body->SetVelocity(glm::vec3(0.0f));
    flight.Move(0.0f, 0.0f, 0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(flight.RollAngle(), roll);
}

// On its wheels on the ground the stick's sideways axis turns it at 5 degrees per second, and any backward
// push backs it up at 1 m/s (the throttle staying closed); in the air neither happens.
TEST_F(AirplaneFlightTest, OnTheGroundItTurnsAndBacksUpAtItsOwnRates) {
    struct Case {
        const char* name;
        bool onGround;
        float yaw, throttle;
        float turned;  // degrees after one second
        float moved;   // metres along its nose after one second
    };
    const Case cases[] = {
        {"taxi turn", true, 1.0f, 0.0f, 5.0f, 0.0f},
        {"reverse", true, 0.0f, -0.5f, 0.0f, -1.0f},
        {"in the air", false, 1.0f, -0.5f, 0.0f, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureAirplane plane = Make({x += 30.0f, c.onGround ? 0.0f : 200.0f, 0.0f}, c.onGround);
        StepSeconds(1.0f);  // settle on the suspension
        const glm::vec3 start = plane.root->Transform().Position();
        HeldInput& input = Hold(plane);
        input.yaw = c.yaw;
        input.throttle = c.throttle;
        StepPhysics(input, 50);
        // The wheels' sideways grip and the suspension add a little of their own.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, plane.root->Transform().EulerAngles().y), c.turned, 1.0f);
        EXPECT_NEAR(plane.root->Transform().Position().z - start.z, c.moved, 0.15f);
        EXPECT_FLOAT_EQ(plane.controller->Throttle(), 0.0f);
    }
}

// A contact costs health only while active, faster than 20 m/s forward, with the airplane's body (not only
// its wheels), against anything but a person or a street vehicle, and once a second: max × 0.25 × speed / 100.
TEST_F(AirplaneFlightTest, CrashDamageNeedsSpeedABodyContactAndASecondBetweenHits) {
    FixtureAirplane plane = Make({0.0f, 200.0f, 0.0f}, false);
    AirplaneController& flight = *plane.controller;
    Health& health = *plane.health;
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<Engine::BoxCollider>();
    Engine::GameObject* walker = Engine::GameObject::Create("Walker");
    walker->SetTag(Tags::Enemy);
    Engine::GameObject* limb = Engine::GameObject::Create("Spine", &walker->Transform());
    limb->SetTag(Tags::RagdollPart);
    auto* limbCollider = limb->AddComponent<Engine::BoxCollider>();
    Step();

    auto flyAt = [&](float speed) {
        plane.body->SetVelocity({0.0f, 0.0f, speed});
        flight.Move(1.0f, 0.0f, 0.0f, 0.0f, false);
        plane.body->SetVelocity({0.0f, 0.0f, speed});
    };
    auto hit = [&](Engine::Collider& other, Engine::Collider& own) {
        Engine::Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.GameObject();
        collision.contacts.push_back({glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), &own, &other, 0.0f});
        const float before = health.GetCurrentHealthNumeric();
        flight.OnCollisionEnter(collision);
        return before - health.GetCurrentHealthNumeric();
    };
    auto waitASecond = [&] { StepSeconds(1.05f); };

    waitASecond();
    flyAt(20.0f);
    EXPECT_FLOAT_EQ(hit(*wallCollider, *plane.hull), 0.0f) << "exactly the least crash speed";
    flyAt(100.0f);
    EXPECT_NEAR(hit(*wallCollider, *plane.hull), 0.25f * health.MaxHealth(), 1.0f) << "a quarter at 100";
    EXPECT_FLOAT_EQ(hit(*wallCollider, *plane.hull), 0.0f) << "within the second";
    waitASecond();
    flyAt(100.0f);
    EXPECT_FLOAT_EQ(hit(*limbCollider, *plane.hull), 0.0f) << "a pedestrian is spared";
    EXPECT_FLOAT_EQ(hit(*wallCollider, *plane.hull), 0.0f) << "and blocks the next second";
    waitASecond();
    flyAt(100.0f);
    EXPECT_FLOAT_EQ(hit(*wallCollider, *plane.wheels[0]), 0.0f) << "a touch-down on the wheels";
    waitASecond();
    flyAt(60.0f);
    plane.manager->Activate(*walker);
    plane.manager->Deactivate();
    EXPECT_FLOAT_EQ(hit(*wallCollider, *plane.hull), 0.0f) << "a parked airplane takes no crash damage";
}

// Lying on its back by the ground, slower than 1 m/s, it reports stuck within half a second; standing on all
// its wheels it never does; moving off again clears it.
TEST_F(AirplaneFlightTest, ReportsStuckOnlyWhenLyingOffItsWheelsByTheGround) {
    FixtureAirplane upright = Make({0.0f, 0.0f, 0.0f}, true);
    FixtureAirplane upsideDown = Make({30.0f, 2.2f, 0.0f}, true);
    upsideDown.root->Transform().SetEulerAngles({0.0f, 0.0f, 180.0f});
    StepSeconds(1.5f);
    EXPECT_TRUE(upsideDown.controller->IsStucked());
    EXPECT_FALSE(upright.controller->IsStucked());
    EXPECT_TRUE(upright.controller->IsOnWheels());

    HeldInput& input = Hold(upsideDown);
    upsideDown.body->SetUseGravity(false);
    upsideDown.root->Transform().SetEulerAngles(glm::vec3(0.0f));
    upsideDown.body->SetVelocity({0.0f, 0.0f, 5.0f});
    StepPhysics(input, 2);
    EXPECT_FALSE(upsideDown.controller->IsStucked()) << "faster than 1 m/s";
}

// Respawn returns to the spawn pose at rest with the engine off, and repairs only when asked to.
TEST_F(AirplaneFlightTest, RespawnReturnsToTheSpawnPoseAndRepairsOnRequest) {
    FixtureAirplane plane = Make({10.0f, 200.0f, 5.0f});
    HeldInput& input = Hold(plane);
    input.throttle = 1.0f;
    plane.body->SetVelocity({0.0f, 0.0f, 40.0f});
    StepPhysics(input, 20);
    input.SetEnabled(false);
    plane.health->ApplyDamage(100.0f, 0, nullptr);
    const float hurt = plane.health->GetCurrentHealthNumeric();

    plane.controller->Respawn(false);
    EXPECT_EQ(plane.root->Transform().Position(), glm::vec3(10.0f, 200.0f, 5.0f));
    EXPECT_EQ(plane.body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(plane.controller->Throttle(), 0.0f);
    EXPECT_EQ(plane.controller->EnginePower(), 0.0f);
    EXPECT_FLOAT_EQ(plane.health->GetCurrentHealthNumeric(), hurt);
    plane.controller->Respawn(true);
    EXPECT_FLOAT_EQ(plane.health->GetCurrentHealthNumeric(), plane.health->MaxHealth());
}

}  // namespace
}  // namespace App::Vehicles::Airplane
