/*
 * Flies a simulated player with key presses and physics frames and checks what starts a flight,
 * what it does to the body and the energy, and what ends it. Spawn comes first in a test: it
 * clones one of three player templates and fills the pointers that the other helpers use. FlyHigh
 * then brings the flyer to a common starting state, in flight and at rest well above the ground,
 * from which forces, costs and endings can be measured. Energy recovery is off after Spawn, so
 * energy changes come from the flight or from SetEnergy.
 */
#include <gtest/gtest.h>

#include "combat/HitHandler.h"
#include "combat/fight/FightDefinitions.h"
#include "foundation/health/EnergyScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterModesHandler.h"
#include "player/RagdollHelper.h"
#include "player/flight/FlightAssembly.h"
#include "player/flight/FlyController.h"
#include "player/flight/WingsController.h"
#include "player/tests/PlayerTestScene.h"

namespace App::Player {
namespace {

using Engine::KeyCode;
using Style = FlyController::FlyStyle;

// The test player with mechanic flight, with wings, or with the wings style but no wings.
enum class Flyer { Mechanic, Wings, WingsWithoutController };

// The first call builds all three templates, whichever flyer is asked for. They are function
// statics, so the returned reference outlives the test and later tests clone the same template.
// The wingless one sets the wings style by hand and leaves out the wings that AddWingsFlight would
// bring.
const Engine::Template& FlyerTemplate(Flyer flyer) {
    static const Engine::Template mechanic("Player", [](Engine::GameObject& root) {
        Player::AssembleHumanoid(root);
        Player::AssemblePlayer(root);
        root.AddComponent<FlyController>();
    });
    static const Engine::Template wings("Player", [](Engine::GameObject& root) {
        Player::AssembleHumanoid(root);
        Player::AssemblePlayer(root);
        AddWingsFlight(root);
    });
    static const Engine::Template wingless("Player", [](Engine::GameObject& root) {
        Player::AssembleHumanoid(root);
        Player::AssemblePlayer(root);
        root.AddComponent<FlyController>()->flyStyle = Style::Wings;
    });
    return flyer == Flyer::Mechanic ? mechanic : flyer == Flyer::Wings ? wings : wingless;
}

class FlyControllerTest : public Testing::PlayerTestScene {
protected:
    // Set before a player exists, because the tests start and steer the flight with simulated
    // keys.
    FlyControllerTest() { InputUtils::SetControlMode(ControlMode::keyboard); }

    // May be called again within a test, once the earlier player is destroyed; the pointers then
    // refer to the new player.
    void Spawn(Flyer flyer) {
        player = Engine::Instantiate(FlyerTemplate(flyer), glm::vec3(0.0f));
        // A second Spawn finds the camera rig of the first and keeps it, so the scene does not end
        // up with two.
        if (!Engine::FindObjectOfType<Camera::TramonCamera>()) cameraRig = Camera::BuildCameraRig();
        StepSeconds(0.5f);
        fly = player->GetComponent<FlyController>();
        body = player->GetComponent<Engine::Rigidbody>();
        energy = player->GetComponent<EnergyScript>();
        modes = player->GetComponent<CharacterModesHandler>();
        energy->SetRecoverySpeed(0.0f);  // what a test spends stays spent
    }
    // Filling up first makes the result independent of earlier spending, counting on Recover to
    // stop at the maximum. For a fraction of 0.3 it then consumes 0.7 of the maximum, which leaves
    // 0.3.
    void SetEnergy(float fraction) {
        energy->Recover(energy->MaxEnergy());
        energy->ConsumeEnergy((1.0f - fraction) * energy->MaxEnergy());
    }
    // High above the ground, flying, the lift-up over, at rest.
    void FlyHigh() {
        player->Transform().SetPosition({0.0f, 30.0f, 0.0f});
        Step();
        TapKey(KeyCode::V);
        // A failed ASSERT returns from this helper alone; the calling test goes on after it.
        ASSERT_TRUE(fly->Running());
        // Just past the 0.4 s lift-up, so its push no longer disturbs what a test measures next.
        StepSeconds(0.45f);
        ASSERT_FALSE(fly->LiftingUp());
        body->SetVelocity(glm::vec3(0.0f));
    }
    // Starts from a standstill, so the returned speed is what built up during the hold. The speed
    // is read before another frame runs, so letting go of the key does not change it.
    float VerticalSpeedAfter(KeyCode held, float seconds) {
        body->SetVelocity(glm::vec3(0.0f));
        input.SetKey(held, true);
        StepSeconds(seconds);
        input.SetKey(held, false);
        return body->Velocity().y;
    }

    // Plain pointers into the scene, null until Spawn has run and owned by the scene's objects.
    Engine::GameObject* player = nullptr;
    FlyController* fly = nullptr;
    Engine::Rigidbody* body = nullptr;
    EnergyScript* energy = nullptr;
    CharacterModesHandler* modes = nullptr;
};

TEST_F(FlyControllerTest, TheFlyButtonLiftsOffOnlyAboveAThirdOfTheEnergyAndForFourTenthsOfASecond) {
    Spawn(Flyer::Mechanic);
    SetEnergy(0.3f);
    TapKey(KeyCode::V);
    EXPECT_FALSE(fly->Running()) << "at 0.3 energy";

    // The first tap was refused, so this one starts a flight instead of ending one. The pair 0.3
    // and 0.31 brackets the threshold from both sides.
    SetEnergy(0.31f);
    TapKey(KeyCode::V);
    ASSERT_TRUE(fly->Running()) << "at 0.31 energy";
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Fly);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(body->Drag(), fly->drag);
    EXPECT_TRUE(fly->LiftingUp());
    // The two waits bracket the lift-up's length: it is still on after 0.33 s and over after 0.43
    // s.
    StepSeconds(0.33f);
    EXPECT_TRUE(fly->LiftingUp()) << "nothing pressed keeps the whole lift-up";
    EXPECT_GT(body->Velocity().y, 0.0f);
    StepSeconds(0.1f);
    EXPECT_FALSE(fly->LiftingUp());
}

TEST_F(FlyControllerTest, UpOrDownEndsTheLiftUpAtOnce) {
    Spawn(Flyer::Mechanic);
    for (const KeyCode key : {KeyCode::Space, KeyCode::C}) {
        player->Transform().SetPosition({0.0f, 30.0f, 0.0f});
        TapKey(KeyCode::V);
        ASSERT_TRUE(fly->LiftingUp());
        input.SetKey(key, true);
        // Three frames are far shorter than the lift-up, so its end here can come only from the
        // held key.
        Step(3);
        input.SetKey(key, false);
        EXPECT_FALSE(fly->LiftingUp()) << "key " << static_cast<int>(key);
        // Without this the next key's tap of V would meet a running flight and end it, and the
        // lift-up check would fail.
        fly->Stop();
    }
}

// The mechanic thrust: up pushes with upForce, down with downForce, nothing adds no force of its own.
TEST_F(FlyControllerTest, MechanicFlightPushesUpWithTheUpForceAndDownWithTheDownForce) {
    Spawn(Flyer::Mechanic);
    FlyHigh();
    const float start = Engine::Time::FixedTime();
    // F12 is neither up nor down here, so this run measures the speed that builds up without a
    // thrust key. Subtracting it from the other two runs leaves the effect of the key alone.
    const float idle = VerticalSpeedAfter(KeyCode::F12, 0.2f);
    // Measured in physics time, because the force acts in physics steps and these need not add up
    // to exactly 0.2 s.
    const float elapsed = Engine::Time::FixedTime() - start;
    const float up = VerticalSpeedAfter(KeyCode::Space, 0.2f) - idle;
    const float down = VerticalSpeedAfter(KeyCode::C, 0.2f) - idle;
    ASSERT_TRUE(fly->Running());
    // Drag and the key's first frame take a little of it; the ratio is the forces' own.
    const float perNewton = elapsed / body->Mass();
    // The speed gained is force times time divided by mass: with 0.2 s it is 20 divided by the
    // mass upwards and 40 divided by the mass downwards. The tolerance is 30 percent of each.
    EXPECT_NEAR(up, 100.0f * perNewton, 0.3f * 100.0f * perNewton);
    EXPECT_NEAR(down, -200.0f * perNewton, 0.3f * 200.0f * perNewton);
    EXPECT_NEAR(down / up, -2.0f, 0.2f);
}

TEST_F(FlyControllerTest, MechanicFlightSpendsEnergyAndEndsWhenItRunsOut) {
    Spawn(Flyer::Mechanic);
    FlyHigh();
    const float before = energy->GetCurrentEnergy();
    StepSeconds(1.0f);
    // FlyCost is thus a cost per second of flight, compared with a loss measured over one second.
    EXPECT_NEAR(before - energy->GetCurrentEnergy(), energy->FlyCost(), 0.02f);
    // The refill inside SetEnergy goes unnoticed since no frame runs before the spending. The
    // flight sees 4.9 percent left and ends there, before the energy is down to zero.
    SetEnergy(0.049f);
    Step();
    EXPECT_FALSE(fly->Running());
    EXPECT_TRUE(body->UseGravity());
}

TEST_F(FlyControllerTest, FlightEndsOnLandingAfterTheLiftUpAndOnTheFlyButtonInFlight) {
    for (const Flyer flyer : {Flyer::Mechanic, Flyer::Wings}) {
        Spawn(flyer);
        // Read before the flight replaces the drag, to check that ending the flight puts the old
        // value back.
        const float restDrag = body->Drag();
        FlyHigh();
        StepSeconds(0.5f);  // into the flight state
        TapKey(KeyCode::V);
        EXPECT_FALSE(fly->Running()) << "the fly button in flight";
        EXPECT_TRUE(body->UseGravity());
        EXPECT_EQ(body->Drag(), restDrag);

        // Lifting off the ground: the ground under the feet does not end the lift-up, it ends once it is over.
        player->Transform().SetPosition({0.0f, 0.0f, 0.0f});
        StepSeconds(0.5f);
        fly->upForce = 0.0f;  // stays on the ground through the lift-up
        TapKey(KeyCode::V);
        ASSERT_TRUE(fly->Running());
        // Twelve frames on the ground still lie inside the lift-up, so landing must not count yet.
        Step(12);
        EXPECT_TRUE(fly->Running()) << "still lifting up";
        EXPECT_TRUE(StepUntil([&] { return !fly->Running(); }, 0.5f)) << "landed";
        EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
        // Removes this flyer and runs a frame, so that the next round spawns into a scene without
        // it.
        Engine::Destroy(player);
        Step();
    }
}

TEST_F(FlyControllerTest, WingsFlapForwardInTheirForceWindowThenGlideForFree) {
    Spawn(Flyer::Wings);
    WingsAnimationSettings& front = player->GetComponent<WingsController>()->frontWingsAnimationSettings;
    // Equal minimum and maximum leave no spread in these times, so the waits below can rely on
    // them.
    front.startGlideTimeMin = front.startGlideTimeMax = 2.0f;
    front.glideDelayMin = front.glideDelayMax = 5.0f;
    FlyHigh();
    // A strong push makes the flap stand out clearly from the small speed that locomotion gives in
    // the air.
    fly->horizontalForce = 1000.0f;
    PushJoystick({0.0f, 1.0f});
    const float energyBefore = energy->GetCurrentEnergy();
    StepSeconds(0.4f);
    ASSERT_TRUE(front.Running());
    const glm::vec3 flat{body->Velocity().x, 0.0f, body->Velocity().z};
    // The locomotion's own push in the air stops at 1 m/s.
    EXPECT_LT(glm::length(flat), 1.2f) << "no flap push before the window of the first flap";
    StepSeconds(0.5f);
    const glm::vec3 pushed{body->Velocity().x, 0.0f, body->Velocity().z};
    EXPECT_GT(glm::length(pushed), 3.0f) << "pushed inside the window";
    EXPECT_LT(energy->GetCurrentEnergy(), energyBefore) << "flapping costs";

    auto* wingsAnimator = player->Transform().Find("Wings")->GameObject().GetComponent<Engine::Animator>();
    // The 0.9 s already flown and up to 2 s more reach past the glide start time of 2 s set above.
    ASSERT_TRUE(StepUntil([&] { return wingsAnimator->GetBool("FwdGlide"); }, 2.0f)) << "the glide comes";
    // Sampled once the glide has begun, so the cost of the flaps before it is left out.
    const float gliding = energy->GetCurrentEnergy();
    StepSeconds(1.0f);
    EXPECT_TRUE(wingsAnimator->GetBool("FwdGlide"));
    EXPECT_NEAR(energy->GetCurrentEnergy(), gliding, 1e-4f) << "the forward glide is free";
    ReleaseJoystick();
}

TEST_F(FlyControllerTest, AHitInFlightKnocksTheFlyerDownAndEndsTheFlight) {
    Spawn(Flyer::Mechanic);
    FlyHigh();
    auto* attacker = Engine::GameObject::Create("Attacker");
    // One metre in front of the flyer's start point and at its height, which gives the hit a
    // direction.
    attacker->Transform().SetPosition({0.0f, 30.0f, 1.0f});
    EXPECT_TRUE(player->GetComponent<HitHandler>()->HandleHit(Combat::FightHitDefinition{}, attacker->Transform()))
        << "taken, so that the damage follows";
    // No frame runs after the hit, so the knock-down and the end of the flight must happen inside
    // HandleHit.
    EXPECT_TRUE(player->GetComponent<RagdollHelper>()->Ragdolled());
    EXPECT_FALSE(fly->Running());
    EXPECT_TRUE(body->UseGravity());
}

TEST_F(FlyControllerTest, WingsWithoutAWingsControllerAreRefusedWhenBuilt) {
    Spawn(Flyer::WingsWithoutController);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "'Player(Clone)' flies with wings but has no WingsController: its flight is switched off."));
    // FlyHigh cannot be used here, since it asserts that the flight starts. Its height and key are
    // repeated to show that the same start is refused.
    player->Transform().SetPosition({0.0f, 30.0f, 0.0f});
    TapKey(KeyCode::V);
    EXPECT_FALSE(fly->Running());
}

}  // namespace
}  // namespace App::Player
