#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/world/RotateObject.h"
#include "game/templates/HelicopterTemplates.h"
#include "gui/flight/AccelerationJoystick.h"
#include "gui/flight/TiltController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/HelicopterManager.h"
#include "special_vehicles/helicopter/HelicopterController.h"
#include "special_vehicles/helicopter/HelicopterCrashAnimation.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/WreckDestroyer.h"

namespace App {
namespace {

// Low, so that a rise takes three seconds.
constexpr float Cruising = 6.0f;

// The city's helicopter on open ground beside the player, its cruising floor lowered to 6 m.
class HelicopterTest : public Testing::PlayerTestScene {
protected:
    HelicopterTest() {
        lever = Engine::GameObject::Create("AccelerationJoystick")->AddComponent<Player::AccelerationJoystick>();
        floor = Content::MakeCruisingFloor(Cruising);
        player = SpawnPlayer();
        pilot = player->GetComponent<SpecialVehicles::HelicopterDriver>();
        helicopter = Engine::Instantiate(*Content::HelicopterTemplate(), {10.0f, 0.0f, 0.0f});
        hub = helicopter->GetComponent<Vehicles::VehicleComponents>();
        manager = helicopter->GetComponent<SpecialVehicles::HelicopterManager>();
        manager->minY = Cruising;
        body = helicopter->GetComponent<Engine::Rigidbody>();
        controller = helicopter->GetComponent<Player::HelicopterController>();
        crash = helicopter->GetComponent<Player::HelicopterCrashAnimation>();
        health = helicopter->GetComponent<Health>();
        StepSeconds(0.2f);
    }

    glm::vec3 Position() const { return helicopter->Transform().Position(); }

    void Board() {
        player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
        StepSeconds(0.3f);
        Tap(InputUtils::Vehicle);
        ASSERT_TRUE(pilot->SittingInVehicle()) << "not aboard";
        // Seated at the pilot's next frame.
        Step();
    }
    void BoardAndRise() {
        Board();
        ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 5.0f)) << "no hand-over";
    }

    Player::AccelerationJoystick* lever = nullptr;
    Engine::GameObject* floor = nullptr;
    Engine::GameObject* player = nullptr;
    SpecialVehicles::HelicopterDriver* pilot = nullptr;
    Engine::GameObject* helicopter = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    SpecialVehicles::HelicopterManager* manager = nullptr;
    Engine::Rigidbody* body = nullptr;
    Player::HelicopterController* controller = nullptr;
    Player::HelicopterCrashAnimation* crash = nullptr;
    Health* health = nullptr;
};

// Boarded, it spins its rotor and rises straight up at 2 m/s, deaf to the stick; at its height the stick
// takes over and the floor holds it there.
TEST_F(HelicopterTest, ItRisesStraightToItsHeightBeforeTheStickTakesOver) {
    EXPECT_TRUE(body->IsKinematic()) << "parked";
    const auto* rotor = manager->propelerRotator.Get();
    EXPECT_FALSE(rotor->IsEnabled());
    Board();
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_TRUE(manager->active);
    PushJoystick({0.0f, 1.0f});
    StepSeconds(1.0f);
    EXPECT_TRUE(manager->Raising());
    EXPECT_NEAR(Position().y, 2.0f, 0.1f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f) << "straight up, whatever the stick";
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_TRUE(rotor->IsEnabled());
    EXPECT_TRUE(manager->propelerBlur->ActiveSelf());

    ASSERT_TRUE(StepUntil([&] { return controller->IsEnabled(); }, 3.0f));
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(floor->ActiveSelf());
    EXPECT_NEAR(Position().y, Cruising, 0.05f);
    EXPECT_TRUE(helicopter->GetComponentInChildren<Player::TiltController>()->IsEnabled());
    StepSeconds(2.0f);
    EXPECT_GT(Position().z, 5.0f) << "flies forward";
    EXPECT_NEAR(Position().y, Cruising, 0.1f) << "level flight";
    ReleaseJoystick();
}

// Pushed forward, the lever tilts the push up or down; the floor stops a dive at the cruising height, and a
// stick pulled back never climbs. A turn key turns it about its vertical axis, and it stays level.
TEST_F(HelicopterTest, TheLeverClimbsAndTheTurnKeysTurnItLevel) {
    BoardAndRise();
    lever->SetVerticalAxis(-1.0f);
    PushJoystick({0.0f, 1.0f});
    StepSeconds(2.0f);
    EXPECT_GT(Position().y, Cruising + 2.0f) << "climbs";
    lever->SetVerticalAxis(1.0f);
    StepSeconds(4.0f);
    EXPECT_NEAR(Position().y, Cruising, 0.1f) << "the dive ends on the floor";
    lever->SetVerticalAxis(1.0f);
    PushJoystick({0.0f, -1.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(Position().y, Cruising, 0.1f) << "pulled back, the lever does not climb";
    ReleaseJoystick();

    InputUtils::SetControlMode(ControlMode::keyboard);
    input.SetKey(Engine::KeyCode::X, true);
    StepSeconds(1.0f);
    input.SetKey(Engine::KeyCode::X, false);
    const glm::vec3 angles = helicopter->Transform().EulerAngles();
    EXPECT_NEAR(angles.y, 45.0f, 3.0f) << "45 degrees a second";
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, angles.x), 0.0f, 0.01f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, angles.z), 0.0f, 0.01f);
}

// Stop lands it: pushed down for exactly three seconds, after which it is parked and the pilot steps out. The
// only way out is the landing: nobody can be thrown out of a helicopter.
TEST_F(HelicopterTest, ALandingLastsThreeSecondsAndThenThePilotLeavesIt) {
    BoardAndRise();
    Tap(InputUtils::Vehicle);
    EXPECT_TRUE(manager->Landing());
    EXPECT_FALSE(pilot->CanLand()) << "already landing";
    EXPECT_FALSE(floor->ActiveSelf());
    EXPECT_FALSE(manager->areaCollider->ActiveSelf());
    StepSeconds(2.8f);
    EXPECT_TRUE(pilot->Running()) << "still landing";
    EXPECT_LT(Position().y, 0.5f) << "pushed down to the ground";
    StepSeconds(0.4f);
    EXPECT_FALSE(pilot->Running());
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_FALSE(manager->active);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_FALSE(manager->propelerRotator->IsEnabled()) << "the rotor stops";
    EXPECT_THROW(pilot->GetThrowOutDriverState(), std::logic_error) << "nobody is thrown out of a helicopter";
}

// Its health gone in flight, it falls at once, deaf to the stick; the hard impact on the ground explodes it
// before its five seconds, kills its pilot and starts its wreck's time.
TEST_F(HelicopterTest, ACrashKillsItsPilotAtTheHardImpact) {
    BoardAndRise();
    PushJoystick({0.0f, 1.0f});
    health->Kill(0);
    Step();
    EXPECT_TRUE(crash->Running());
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_FALSE(helicopter->GetComponentInChildren<Player::TiltController>()->IsEnabled());
    EXPECT_FALSE(floor->ActiveSelf()) << "the player's helicopter falls through the cruising height";
    EXPECT_FALSE(hub->handleTrigger->GameObject().ActiveSelf()) << "nobody gets in";
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(manager->active) << "the manager is frozen, not switched off";
    EXPECT_FALSE(manager->areaCollider->ActiveSelf());
    ReleaseJoystick();

    ASSERT_TRUE(StepUntil([&] { return crash->Exploded(); }, 4.0f)) << "no explosion at the impact";
    EXPECT_LT(Position().y, 1.0f);
    EXPECT_TRUE(player->GetComponent<Health>()->Dead());
    EXPECT_FALSE(pilot->Running());
    EXPECT_TRUE(helicopter->GetComponent<Vehicles::WreckDestroyer>()->IsEnabled());
    EXPECT_TRUE(helicopter->Transform().Find("BurnedModel")->GameObject().ActiveSelf());
}

// Only exactly no health starts the fall; without a hard impact the explosion waits for its delay.
TEST_F(HelicopterTest, WithoutAHardImpactTheExplosionWaitsItsFiveSeconds) {
    health->ResetHealth(0.01f);
    StepSeconds(1.0f);
    EXPECT_FALSE(crash->Running()) << "1 % still flies";
    EXPECT_FALSE(helicopter->GetComponent<Vehicles::WreckDestroyer>()->IsEnabled());
    health->Kill(0);
    Step();
    ASSERT_TRUE(crash->Running());
    StepSeconds(4.9f);
    EXPECT_FALSE(crash->Exploded()) << "standing on the ground, nothing hits it";
    StepSeconds(0.2f);
    EXPECT_TRUE(crash->Exploded());
}

}  // namespace
}  // namespace App
