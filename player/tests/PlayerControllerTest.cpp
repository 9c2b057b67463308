/*
 * Drives a fully spawned player through buttons, joystick and keys, and checks which mode results,
 * how vehicles are boarded and left, and how he walks to one out of touch. The fixtures build on
 * each other: the base one spawns the player and caches his components, one adds keyboard control,
 * and another adds a navigation mesh. Input takes effect as frames are stepped, so tests press,
 * step and then read the mode, the position or the animator handler. Time limits are tested by
 * stepping to just before and just after them. Tests that loop over cases reuse one player, so
 * each case must bring him back to a neutral state before the next begins.
 */
#include <gtest/gtest.h>

#include "combat/AdvancedFightController.h"
#include "foundation/interaction/InteractiveObject.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "player/CharacterControl.h"
#include "player/CharacterModesHandler.h"
#include "player/PlayerController.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"
#include "player/PlayerNavigator.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/HelicopterDriver.h"

namespace App::Player {
namespace {

// The cached pointers belong to the one player spawned in the constructor and stay valid as long
// as he does.
class PlayerControllerTest : public Testing::PlayerTestScene {
protected:
    PlayerControllerTest() {
        player = SpawnPlayer();
        controller = player->GetComponent<PlayerController>();
        modes = player->GetComponent<CharacterModesHandler>();
        navigator = player->GetComponent<PlayerNavigator>();
    }

    // Found by the kind each driver reports, not through the table the controller reads.
    Vehicles::AbstractVehicleDriver* DriverOf(VehicleType kind) {
        for (Vehicles::AbstractVehicleDriver* driver : player->GetComponents<Vehicles::AbstractVehicleDriver>())
            if (driver->DriverType() == kind) return driver;
        // A non-fatal failure is used because gtest's fatal assertions compile only in functions
        // that return void.
        ADD_FAILURE() << "no driver of kind " << static_cast<int>(kind);
        return nullptr;
    }

    // Hides the scene's version of the same name, so tests that need the vehicle it returns call
    // that one by its qualified name.
    void Board(Vehicles::AbstractVehicleDriver& driver, VehicleType type) { PlayerTestScene::Board(*player, driver, type); }

    Engine::GameObject* player = nullptr;
    PlayerController* controller = nullptr;
    CharacterModesHandler* modes = nullptr;
    PlayerNavigator* navigator = nullptr;
};

TEST_F(PlayerControllerTest, TheSpawnedPlayerIsCompleteAndOnTheGround) {
    // Reports each logged message as a failure of its own, so a broken spawn shows what was logged
    // and not just that something was.
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    EXPECT_TRUE(player->GetComponent<CharacterControl>()->Grounded());
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
    EXPECT_EQ(ServiceLocator::GetPlayerModel().PlayerObject(), player);
}

// The vehicles win over everything on foot, and among them the order is fixed: each row boards the
// drivers listed, in that order, and expects one answer.
TEST_F(PlayerControllerTest, RunningModeFollowsTheFixedPriority) {
    using enum VehicleType;
    struct Case {
        const char* name;
        std::vector<VehicleType> boarded;
        CharacterMode expected;
    };
    // Neighbouring rows share a vehicle, so together they fix one chain: bike, car, bicycle,
    // gyroboard, skateboard, helicopter, tank, mech, airplane. In most rows the weaker vehicle is
    // boarded first, so being first cannot explain the win.
    const Case cases[] = {
        {"car", {Car}, CharacterMode::Car},
        {"bike over car", {Car, Bike}, CharacterMode::Bike},
        {"car over bicycle", {Bicycle, Car}, CharacterMode::Car},
        {"bicycle over gyroboard", {Gyroboard, Bicycle}, CharacterMode::Bicycle},
        {"gyroboard over skateboard", {Skateboard, Gyroboard}, CharacterMode::Gyroboard},
        {"skateboard over helicopter", {Helicopter, Skateboard}, CharacterMode::Skateboard},
        {"helicopter over tank", {Tank, Helicopter}, CharacterMode::Helicopter},
        // The mech first hides its driver inside, where he touches no other handle: the tank goes first.
        {"tank over mech", {Tank, Mech}, CharacterMode::Tank},
        {"mech over airplane", {Airplane, Mech}, CharacterMode::Mech},
        {"airplane alone", {Airplane}, CharacterMode::Airplane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (VehicleType kind : c.boarded) Board(*DriverOf(kind), kind);
        EXPECT_EQ(modes->GetRunningMode(), c.expected);
        // Switched-off input gives its own mode only when no driver is running, which the check
        // after the loop confirms.
        controller->controlled = false;
        EXPECT_EQ(modes->GetRunningMode(), c.expected) << "a running driver wins over the switched-off input";
        controller->controlled = true;
        // A driver still getting in, as the second one boarded waits for the first to get off, ignores the
        // request and is asked again once seated.
        for (int round = 0; round < 3 && modes->GetRunningMode() != CharacterMode::Default; ++round) {
            modes->TryStopAll();
            // Each driver is also stopped directly, because stop-all leaves the tank, mech and
            // airplane running and the row would never get back to the default mode.
            for (VehicleType kind : c.boarded) DriverOf(kind)->Stop();
            StepSeconds(3.5f);  // a helicopter leaves only once it has landed
        }
        // Fatal, since a driver left running would decide the answers of the rows after it.
        ASSERT_EQ(modes->GetRunningMode(), CharacterMode::Default);
    }
    controller->controlled = false;
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Uncontrolled);
}

// Stop-all leaves the car through its door and the street vehicles through their get-off animation, lands
// the helicopter, and leaves the tank, mech and airplane running.
TEST_F(PlayerControllerTest, StopAllLeavesTheTankMechAndAirplaneRunning) {
    // Both markers are negative, so the positive check below picks out only rows with a real
    // landing time, which here is the helicopter's 3 s.
    constexpr float Never = -1.0f;
    constexpr float ThroughTheExit = -2.0f;
    const struct {
        VehicleType type;
        Vehicles::AbstractVehicleDriver* driver;
        float leavesAfter;
    } cases[] = {
        {VehicleType::Car, DriverOf(VehicleType::Car), ThroughTheExit},
        {VehicleType::Skateboard, DriverOf(VehicleType::Skateboard), ThroughTheExit},
        {VehicleType::Helicopter, DriverOf(VehicleType::Helicopter), 3.0f},
        {VehicleType::Tank, DriverOf(VehicleType::Tank), Never},
        {VehicleType::Mech, DriverOf(VehicleType::Mech), Never},
        {VehicleType::Airplane, DriverOf(VehicleType::Airplane), Never},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Board(*c.driver, c.type);
        ASSERT_TRUE(c.driver->Running());
        modes->TryStopAll();
        // No row uses 0, so this expects every driver to be still running right after the request:
        // even those that leave need time for it.
        EXPECT_EQ(c.driver->Running(), c.leavesAfter != 0.0f);
        if (c.leavesAfter == ThroughTheExit) {
            StepSeconds(4.0f);
            EXPECT_FALSE(c.driver->Running());
        }
        if (c.leavesAfter > 0.0f) {
            // Brackets the landing time: at 2.8 s the driver must still be running, and at 3.2 s
            // he must be out.
            StepSeconds(c.leavesAfter - 0.2f);
            EXPECT_TRUE(c.driver->Running()) << "still landing";
            StepSeconds(0.4f);
            EXPECT_FALSE(c.driver->Running());
        }
        // Stop-all did not end the tank, mech and airplane, so they are stopped here; the wait
        // lets the exit finish before the next vehicle is boarded.
        c.driver->Stop();
        StepSeconds(3.5f);
    }
}

// The tank, mech and airplane are switched on by the first frame seated and off by the Vehicle button; the
// character steps out on the frame after.
TEST_F(PlayerControllerTest, VehicleButtonSwitchesManagedVehiclesOffAndTheDriverLeavesNextFrame) {
    auto* animatorHandler = player->GetComponent<Definition::PlayerAnimatorHandler>();
    // The managers expose their state differently, the tank's as a field and the others through a
    // method. Lambdas without captures convert to one function pointer type, so the loop can ask
    // all three alike.
    const struct {
        VehicleType type;
        Vehicles::AbstractVehicleDriver* driver;
        CharacterMode mode;
        bool (*managerActive)(Vehicles::VehicleComponents&);
    } cases[] = {
        {VehicleType::Tank, DriverOf(VehicleType::Tank), CharacterMode::Tank,
         [](Vehicles::VehicleComponents& v) { return v.GetComponent<SpecialVehicles::TankManager>()->Active; }},
        {VehicleType::Mech, DriverOf(VehicleType::Mech), CharacterMode::Mech,
         [](Vehicles::VehicleComponents& v) { return v.GetComponent<SpecialVehicles::MechManager>()->IsActive(); }},
        {VehicleType::Airplane, DriverOf(VehicleType::Airplane), CharacterMode::Airplane,
         [](Vehicles::VehicleComponents& v) { return v.GetComponent<SpecialVehicles::AirplaneManager>()->IsActive(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Vehicles::VehicleComponents* vehicle = PlayerTestScene::Board(*player, *c.driver, c.type);
        EXPECT_TRUE(c.managerActive(*vehicle));
        // The animator flag is shared: it is expected for the mech and the airplane as well as for
        // the tank.
        EXPECT_TRUE(animatorHandler->UseTank());
        // The button is held while frames are stepped one at a time, up to four, so the loop stops
        // on the very frame the manager goes off. Any further step would hide that the driver is
        // still seated in that frame.
        Press(InputUtils::Vehicle);
        for (int i = 0; i < 4 && c.managerActive(*vehicle); ++i) Step();
        ASSERT_FALSE(c.managerActive(*vehicle)) << "switched off by the button";
        EXPECT_FALSE(animatorHandler->UseTank());
        EXPECT_EQ(modes->GetRunningMode(), c.mode) << "still seated in the frame it was switched off";
        Step();
        EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
        Release(InputUtils::Vehicle);
        Step(2);
    }
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(PlayerControllerTest, ManagedVehicleWithoutItsManagerLetsTheCharacterOutWithAnError) {
    Vehicles::AbstractVehicleDriver* tank = DriverOf(VehicleType::Tank);
    const glm::vec3 at = player->Transform().Position();
    // The first position is the handle's and the second the vehicle's: he touches the handle while
    // the body stands 30 m away.
    Vehicles::VehicleComponents* vehicle = MakeVehicle(VehicleType::Tank, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
    // Removed immediately and before boarding, so the driver gets in and first notices the absence
    // on his next frame.
    Engine::DestroyImmediate(vehicle->GetComponent<SpecialVehicles::TankManager>());
    Step(3);
    // Started directly instead of by the button. Getting in succeeds, and the single step after it
    // is what ends the ride and logs the error.
    tank->Run(false, false, false);
    ASSERT_TRUE(tank->Running());
    Step();
    EXPECT_FALSE(tank->Running());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Vehicle 'Vehicle' has no manager to drive it."));
}

TEST_F(PlayerControllerTest, HelicopterLandsOnlyWithGroundWithinThirtyMetresBelow) {
    auto* driver = player->GetComponent<SpecialVehicles::HelicopterDriver>();
    EXPECT_FALSE(driver->CanLand()) << "never entered one";
    Vehicles::VehicleComponents* helicopter = PlayerTestScene::Board(*player, *driver, VehicleType::Helicopter);
    Step();
    // Heights of 31 m and 29 m lie on either side of the limit, so the two halves of the test
    // differ only in whether the ground is near enough.
    helicopter->Transform().SetPosition({0.0f, 31.0f, 30.0f});
    Step();
    EXPECT_FALSE(driver->CanLand());
    Tap(InputUtils::Vehicle);
    // Longer than a whole landing takes, so a landing wrongly begun at this height would have
    // ended the ride by now.
    StepSeconds(4.0f);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Helicopter) << "no landing from 31 m";

    helicopter->Transform().SetPosition({0.0f, 29.0f, 30.0f});
    Step();
    EXPECT_TRUE(driver->CanLand());
    Tap(InputUtils::Vehicle);
    // Landing readiness turns false as soon as a landing begins, although the ground is still in
    // range.
    EXPECT_FALSE(driver->CanLand()) << "already landing";
    // The landing takes 3 s from the press: he is still aboard after 2.5 s and out after 3.5 s.
    StepSeconds(2.5f);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Helicopter);
    StepSeconds(1.0f);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
}

TEST_F(PlayerControllerTest, VehicleButtonEntersTheTouchedVehicleAndLeavesItAgain) {
    const glm::vec3 at = player->Transform().Position();
    MakeVehicle(VehicleType::Bicycle, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
    Step(3);
    Tap(InputUtils::Vehicle);
    Step();
    // This is the mode the controller stored, and its vehicle query is answered from that stored
    // value, whereas the modes handler is asked for the current answer.
    EXPECT_EQ(controller->runningMode, CharacterMode::Bicycle);
    EXPECT_TRUE(controller->UseVehicle());
    // The bicycle is boarded through its get-on animation and left through its get-off animation.
    EXPECT_TRUE(StepUntil([&] { return player->GetComponent<PlayerMonitor>()->SittingInVehicle(); }, 3.0f));
    // Pressed only once he is seated, because a request to leave made during the get-on animation
    // would be ignored.
    Tap(InputUtils::Vehicle);
    EXPECT_TRUE(StepUntil([&] { return modes->GetRunningMode() == CharacterMode::Default; }, 3.0f));
    EXPECT_FALSE(player->GetComponent<PlayerMonitor>()->IsSittingInAnyVehicle());
}

TEST_F(PlayerControllerTest, VehicleButtonWithNoVehicleInReachDoesNothing) {
    // With the handle 40 m off, the press can neither board nor start a walk. The navigator must
    // also stay disabled, as it is enabled only for a walk.
    MakeVehicle(VehicleType::Car, {0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 42.0f});
    Step(3);
    Tap(InputUtils::Vehicle);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
    EXPECT_FALSE(navigator->Navigating());
    EXPECT_FALSE(navigator->IsEnabled());
}

TEST_F(PlayerControllerTest, InputIsIgnoredWhileSwitchedOff) {
    const glm::vec3 at = player->Transform().Position();
    // The car is within touch, so the same press would board it if input were on; only the switch
    // explains that nothing happens.
    MakeVehicle(VehicleType::Car, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
    Step(3);
    controller->controlled = false;
    Tap(InputUtils::Vehicle);
    PushJoystick({0.0f, 1.0f});
    StepSeconds(1.0f);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Uncontrolled);
    // A second of full joystick would carry him several metres, so the 5 cm tolerance covers
    // settling and nothing more.
    EXPECT_NEAR(glm::distance(player->Transform().Position(), at), 0.0f, 0.05f);
}

// Walk, sprint, turn and jump through the on-screen controls; without a camera forward is world +Z.
TEST_F(PlayerControllerTest, JoystickRunFastAndJumpMoveTheBody) {
    auto* control = player->GetComponent<CharacterControl>();
    PushJoystick({0.0f, 1.0f});
    // Two seconds let the pace settle first. The distance covered in the following single second
    // then equals the speed in metres per second.
    StepSeconds(2.0f);
    float z0 = player->Transform().Position().z;
    StepSeconds(1.0f);
    const float runSpeed = player->Transform().Position().z - z0;
    EXPECT_NEAR(runSpeed, 4.5f, 0.6f);

    Press(InputUtils::RunFast);
    StepSeconds(2.0f);
    z0 = player->Transform().Position().z;
    StepSeconds(1.0f);
    const float sprintSpeed = player->Transform().Position().z - z0;
    // With a run of 4.5 m/s, the sprint has to exceed 5.85 m/s.
    EXPECT_GT(sprintSpeed, runSpeed * 1.3f);
    Release(InputUtils::RunFast);

    PushJoystick({1.0f, 0.0f});
    StepSeconds(2.0f);
    // A forward x above 0.9 means he faces within about 26 degrees of world +X.
    EXPECT_GT(player->Transform().Forward().x, 0.9f) << "turned to the right";
    const float x0 = player->Transform().Position().x;
    StepSeconds(1.0f);
    EXPECT_GT(player->Transform().Position().x - x0, 3.0f);

    ReleaseJoystick();
    StepSeconds(1.0f);
    ASSERT_TRUE(control->Grounded());
    // Taken after he has come to rest, so the height gained below comes from the jump alone.
    const float groundY = player->Transform().Position().y;
    Tap(InputUtils::Jump);
    float highest = groundY;
    bool leftGround = false;
    // The peak and the moment off the ground are gathered on each frame, because he may be back
    // down when the sixty frames end.
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, player->Transform().Position().y);
        leftGround = leftGround || !control->Grounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_GT(highest - groundY, 0.5f);
    StepSeconds(2.0f);
    EXPECT_TRUE(control->Grounded()) << "lands again";
}

TEST_F(PlayerControllerTest, AttackStartsTheFightAndBoardingOrFallingStopsIt) {
    auto* fight = player->GetComponent<AdvancedFightController>();
    Tap(InputUtils::Attack);
    EXPECT_TRUE(fight->Running());
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::AdvancedFight);
    modes->TryStopAll();
    // The fight ends within the call itself, with no frame stepped in between.
    EXPECT_FALSE(fight->Running()) << "stop-all ends the fight";

    // A fall ends the fight; standing up again resumes it.
    Tap(InputUtils::Attack);
    ASSERT_TRUE(fight->Running());
    auto* ragdoll = player->GetComponent<RagdollHelper>();
    ragdoll->SetRagdolled(true);
    EXPECT_FALSE(fight->Running());
    ragdoll->SetRagdolled(false);
    EXPECT_TRUE(fight->Running());

    // Boarding stops the fight before the driver binds the character; the vehicle then wins.
    StepSeconds(3.0f);
    ASSERT_TRUE(controller->Controlled()) << "stood up";
    Tap(InputUtils::Attack);
    ASSERT_TRUE(fight->Running());
    const glm::vec3 at = player->Transform().Position();
    // The car is put at his position only after the fight has begun, so the vehicle button finds a
    // fighter who already touches a handle.
    MakeVehicle(VehicleType::Car, at, at + glm::vec3(0.0f, 0.0f, 30.0f));
    Step(3);
    Tap(InputUtils::Vehicle);
    Step();
    EXPECT_FALSE(fight->Running());
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Car);
    Tap(InputUtils::Attack);
    EXPECT_FALSE(fight->Running()) << "no fight from the driver's seat";
}

// The latch is cleared only by a physics step that moves the character on foot: a jump pressed in a car
// waits for the first such step after leaving it.
TEST_F(PlayerControllerTest, JumpPressedInACarIsKeptUntilTheCharacterIsOnFootAgain) {
    auto* control = player->GetComponent<CharacterControl>();
    Vehicles::AbstractVehicleDriver* car = DriverOf(VehicleType::Car);
    Board(*car, VehicleType::Car);
    ASSERT_EQ(modes->GetRunningMode(), CharacterMode::Car);
    Tap(InputUtils::Jump);
    // Many physics steps pass in the car without using up the press or lifting him off the ground.
    StepSeconds(0.5f);
    EXPECT_TRUE(control->Grounded());
    car->Stop();
    // Gives the exit four seconds at most, so a driver who never leaves fails the jump check
    // instead of hanging the test.
    for (int frame = 0; frame < 4 * 60 && car->Running(); ++frame) Step();  // the door exit plays first
    bool leftGround = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        leftGround = leftGround || !control->Grounded();
    }
    EXPECT_TRUE(leftGround);
}

TEST_F(PlayerControllerTest, RunFastBlendsTheStrafeToStraightAheadWhateverTheJoystick) {
    auto* animatorHandler = player->GetComponent<Definition::PlayerAnimatorHandler>();
    PushJoystick({0.6f, -0.4f});
    Step(3);
    // Without sprinting, the targets follow the stick on both axes, sign included.
    EXPECT_NEAR(animatorHandler->StrafeX().TargetValue(), 0.6f, 0.02f);
    EXPECT_NEAR(animatorHandler->StrafeY().TargetValue(), -0.4f, 0.02f);
    Press(InputUtils::RunFast);
    Step(3);
    // Sprinting replaces the stick's 0.6 and -0.4 with 0 and 1, the pose for running straight
    // ahead.
    EXPECT_EQ(animatorHandler->StrafeX().TargetValue(), 0.0f);
    EXPECT_EQ(animatorHandler->StrafeY().TargetValue(), 1.0f);
    // The stick is still pushed and the sprint button still held, so the zero can only come from
    // switching the input off.
    controller->controlled = false;
    Step(3);
    EXPECT_EQ(animatorHandler->StrafeY().TargetValue(), 0.0f) << "no input, no strafe";
}

// Mech and airplane count only while their vehicle is of their own kind.
TEST_F(PlayerControllerTest, MechAndAirplaneOnAVehicleOfAnotherKindDoNotCountAsTheirMode) {
    for (VehicleType kind : {VehicleType::Mech, VehicleType::Airplane}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Vehicles::AbstractVehicleDriver* driver = DriverOf(kind);
        Vehicles::VehicleComponents* vehicle = PlayerTestScene::Board(*player, *driver, kind);
        ASSERT_NE(modes->GetRunningMode(), CharacterMode::Default);
        // The driver keeps running; only the vehicle's kind changes beneath him, which is enough
        // for his mode to stop counting.
        vehicle->type = VehicleType::Car;
        EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
        // Restored before stopping, so he leaves a vehicle of his own kind and the next round
        // starts normally.
        vehicle->type = kind;
        driver->Stop();
        Step(3);
    }
}

TEST_F(PlayerControllerTest, UseVehicleIsEveryVehicleModeButTheAirplane) {
    // Covers the values from 0 through Airplane, so a mode added after it would not be tested.
    for (int value = 0; value <= static_cast<int>(CharacterMode::Airplane); ++value) {
        const auto mode = static_cast<CharacterMode>(value);
        SCOPED_TRACE(CharacterModeName(mode));
        // Set directly, without a frame in between, so the result depends on the stored mode alone
        // and no vehicle is needed.
        controller->runningMode = mode;
        // The range relies on the enum's order: a mode inserted between Car and Tank is expected
        // to count as a vehicle.
        const bool vehicle = (mode >= CharacterMode::Car && mode <= CharacterMode::Tank) || mode == CharacterMode::Mech;
        EXPECT_EQ(controller->UseVehicle(), vehicle);
    }
}

// At a desktop: the keys drive the input manager's buttons, and the on-screen stick stands in for the movement
// keys as the game's scene sets it up.
class KeyboardPlayerTest : public PlayerControllerTest {
protected:
    // Runs after the base constructor, so the player already exists when control switches to the
    // keyboard. It relies on the scene having an object named Joystick.
    KeyboardPlayerTest() {
        InputUtils::SetControlMode(ControlMode::keyboard);
        Engine::FindObject("Joystick")->GetComponent<Engine::TouchJoystick>()->SetKeyboardAxes("Horizontal", "Vertical");
    }

    void Hold(std::initializer_list<Engine::KeyCode> keys, bool held) {
        for (Engine::KeyCode key : keys) input.SetKey(key, held);
    }

    // Metres covered in one second once the pace has settled, with the keys held.
    float Pace(std::initializer_list<Engine::KeyCode> keys) {
        Hold(keys, true);
        StepSeconds(2.0f);
        const glm::vec3 from = player->Transform().Position();
        StepSeconds(1.0f);
        const float pace = glm::distance(player->Transform().Position(), from);
        // The keys are released and he gets time to stop, so the next measurement does not begin
        // with this one's speed.
        Hold(keys, false);
        StepSeconds(1.5f);
        return pace;
    }

    Definition::PlayerAnimatorHandler& Animator() { return *player->GetComponent<Definition::PlayerAnimatorHandler>(); }
};

// A diagonal of keys is no faster than a straight line, and a dragged stick still moves the player.
TEST_F(KeyboardPlayerTest, TheMoveComesFromTheStickThatStandsInForTheKeys) {
    // Both keys together would give (1, 1), of length 1.41. Scaled to length 1, each axis becomes
    // 0.7071.
    Hold({Engine::KeyCode::W, Engine::KeyCode::D}, true);
    Step(30);
    EXPECT_NEAR(Animator().StrafeX().TargetValue(), 0.7071f, 0.01f);
    EXPECT_NEAR(Animator().StrafeY().TargetValue(), 0.7071f, 0.01f);
    Hold({Engine::KeyCode::W, Engine::KeyCode::D}, false);
    // Lets the stick return from the keys' direction before it is dragged, so the value read next
    // comes from the drag.
    Step(30);
    PushJoystick({0.0f, 1.0f});
    Step(3);
    EXPECT_NEAR(Animator().StrafeY().TargetValue(), 1.0f, 0.01f);
}

// Left Shift sprints and only sprints; walking slowly has a key of its own.
TEST_F(KeyboardPlayerTest, LeftShiftSprintsAndTheWalkSlowlyKeyHalvesTheMove) {
    // Later paces are judged against this measured run, so retuning the speed moves their limits
    // with it.
    const float run = Pace({Engine::KeyCode::W});
    EXPECT_NEAR(run, 4.5f, 0.6f);
    // At 4.5 m/s the limits put the sprint between 5.85 and 13.5 m/s and the slow walk between 0.9
    // and about 3.4 m/s.
    const struct {
        const char* name;
        Engine::KeyCode key;
        float minRatio;
        float maxRatio;
    } cases[] = {
        {"left Shift sprints", Engine::KeyCode::LeftShift, 1.3f, 3.0f},
        {"B walks slowly", Engine::KeyCode::B, 0.2f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float pace = Pace({Engine::KeyCode::W, c.key});
        EXPECT_GT(pace, run * c.minRatio);
        EXPECT_LT(pace, run * c.maxRatio);
    }
}

TEST_F(KeyboardPlayerTest, CHeldCrouchesSoSpaceDoesNotJump) {
    auto* control = player->GetComponent<CharacterControl>();
    // The second row is the control: it shows that Space does jump once C is up, so the first row
    // cannot pass merely because the key is dead.
    const struct {
        const char* name;
        bool crouch;
        bool leavesGround;
    } cases[] = {{"C held", true, false}, {"C released", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.SetKey(Engine::KeyCode::C, c.crouch);
        // Three frames let the crouch take hold before Space goes down.
        Step(3);
        ASSERT_TRUE(control->Grounded());
        input.SetKey(Engine::KeyCode::Space, true);
        Step();
        input.SetKey(Engine::KeyCode::Space, false);
        bool leftGround = false;
        for (int i = 0; i < 30; ++i) {
            Step();
            leftGround = leftGround || !control->Grounded();
        }
        EXPECT_EQ(leftGround, c.leavesGround);
        input.SetKey(Engine::KeyCode::C, false);
        // Time to land and come to rest, since each row starts by requiring him on the ground.
        StepSeconds(2.0f);
    }
}

// Counts its uses, so a test can tell which object an interaction reached and how often.
class CountingInteractive : public Interaction::InteractiveObject {
public:
    int interacted = 0;

protected:
    void OnInteract() override { ++interacted; }
};

TEST_F(PlayerControllerTest, InteractUsesTheNearestObjectInReach) {
    auto make = [&](const char* name, glm::vec3 at) {
        auto* go = Engine::GameObject::Create(name);
        go->Transform().SetPosition(at);
        auto* object = go->AddComponent<CountingInteractive>();
        // Each object is handed to the sensor directly, so all three are known to it and only
        // their distances tell them apart.
        player->GetComponent<PlayerMonitor>()->InteractiveObjectSensor().Register(object);
        return object;
    };
    const glm::vec3 at = player->Transform().Position();
    // Created first but farther away, at 2.5 m against 1 m, so picking by order of registration
    // would choose this one and fail.
    CountingInteractive* far = make("Far", at + glm::vec3(2.5f, 0.0f, 0.0f));
    CountingInteractive* near = make("Near", at + glm::vec3(0.0f, 0.0f, -1.0f));
    CountingInteractive* outOfReach = make("Out", at + glm::vec3(0.0f, 0.0f, 3.5f));
    StepSeconds(0.4f);
    Tap(InputUtils::Interact);
    EXPECT_EQ(near->interacted, 1);
    EXPECT_EQ(far->interacted, 0);
    EXPECT_EQ(outOfReach->interacted, 0);

    Engine::Destroy(&near->GameObject());
    // Leaves time for the destroyed object to drop out and the choice to be renewed. The far
    // object's count reaching 1 also proves that 2.5 m is within reach.
    StepSeconds(0.4f);
    Tap(InputUtils::Interact);
    EXPECT_EQ(far->interacted, 1) << "the next nearest once the first is gone";
}

// Adds the ground mesh that walks need. It is installed in the constructor, after the player has
// been spawned and before the test begins.
class NavigatorTest : public PlayerControllerTest {
protected:
    NavigatorTest() {
        Engine::NavMeshBuildInput ground;
        ground.AddBox({0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        world.Module<Engine::NavigationWorld>().SetNavMesh(
            Engine::NavMeshBuilder::Build(ground, Engine::NavMeshBuildSettings::Humanoid()));
    }

    // A car whose handle is ahead of the player: in the car sensor's reach, out of the handle's.
    Vehicles::VehicleComponents* CarAhead(float distance = 3.0f) {
        // The body stands 2 m to the side and half a metre beyond the handle, which keeps its
        // centre off his straight path.
        const glm::vec3 at = player->Transform().Position();
        return MakeVehicle(VehicleType::Car, at + glm::vec3(0.0f, 0.0f, distance),
                           at + glm::vec3(2.0f, 0.0f, distance + 0.5f));
    }
};

TEST_F(NavigatorTest, VehicleButtonWalksToTheCarsHandleAndEntersIt) {
    CarAhead();
    int reached = 0;
    navigator->OnReachTargetHandle.Add([&] { ++reached; });
    // A few frames let the sensor notice the new car; a press before that would find nothing to
    // walk to.
    Step(3);
    Tap(InputUtils::Vehicle);
    ASSERT_TRUE(navigator->Navigating());
    EXPECT_TRUE(navigator->IsEnabled());
    // Allows ten seconds at most and stops on the frame the walk ends, so the mode is read before
    // anything else can happen.
    for (int i = 0; i < 60 * 10 && navigator->Navigating(); ++i) Step();
    EXPECT_FALSE(navigator->Navigating());
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Car) << "the vehicles are tried again at the handle";
}

// Any mode on foot tries the drivers and, when none can enter, walks to the car in reach; switched-off
// input does not.
TEST_F(NavigatorTest, VehicleButtonStartsTheWalkFromEveryModeOnFoot) {
    auto* fight = player->GetComponent<AdvancedFightController>();
    // The setup is a plain function pointer, so the lambdas capture nothing and get the controller
    // and the fight as arguments.
    const struct {
        const char* name;
        void (*setUp)(PlayerController&, AdvancedFightController&);
        bool walks;
    } cases[] = {
        {"Default", [](PlayerController&, AdvancedFightController&) {}, true},
        {"AdvancedFight", [](PlayerController&, AdvancedFightController& f) { f.Run(); }, true},
        {"Uncontrolled", [](PlayerController& c, AdvancedFightController&) { c.controlled = false; }, false},
    };
    // One car serves all the rows. He is stopped soon after each press, so he stays clear of the
    // handle and the next row still needs a walk.
    CarAhead(5.5f);
    Step(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*controller, *fight);
        Tap(InputUtils::Vehicle);
        EXPECT_EQ(navigator->Navigating(), c.walks);
        // Undoes whatever the row set up: the walk is broken off, input is switched on again and
        // the fight ends, so the next row starts from the default mode.
        navigator->Interrupt(true);
        controller->controlled = true;
        fight->Stop();
        Step();
    }
}

TEST_F(NavigatorTest, InputAbandonsTheWalkOnlyAfterHalfASecond) {
    // Far enough that he cannot arrive during the test: at a run of about 4.5 m/s, the two thirds
    // of a second stepped below cover some 3 m.
    CarAhead(5.5f);
    int reached = 0;
    navigator->OnReachTargetHandle.Add([&] { ++reached; });
    Step(3);
    Tap(InputUtils::Vehicle);
    Press(InputUtils::Attack);
    // Ten frames are about 0.17 s, inside the half second in which input is disregarded. The
    // button stays down, so it takes effect once that time is over.
    Step(10);
    EXPECT_TRUE(navigator->Navigating()) << "input in the first 0.5 s does not stop the walk";
    StepSeconds(0.5f);
    EXPECT_FALSE(navigator->Navigating());
    EXPECT_EQ(reached, 0) << "an abandoned walk raises nothing";
}

TEST_F(NavigatorTest, WalkGivesUpAfterTwentySecondsWithTheEvent) {
    Vehicles::VehicleComponents* car = CarAhead();
    // Raised by 5 m, so he can walk to the spot beneath it without ever touching it, and only the
    // time limit can end the walk.
    car->handleTrigger->SetPosition(car->handleTrigger->Position() + glm::vec3(0.0f, 5.0f, 0.0f));  // out of touch
    int reached = 0;
    navigator->OnReachTargetHandle.Add([&] { ++reached; });
    Step(3);
    Tap(InputUtils::Vehicle);
    ASSERT_TRUE(navigator->Navigating());
    // The limit is 20 s: the walk is still on after 19.5 s and over after 20.5 s. Giving up raises
    // the event, unlike a walk abandoned through input.
    StepSeconds(19.5f);
    EXPECT_TRUE(navigator->Navigating());
    EXPECT_EQ(reached, 0);
    StepSeconds(1.0f);
    EXPECT_FALSE(navigator->Navigating());
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default) << "the untouched handle lets no driver in";
}

TEST_F(NavigatorTest, WalkEndsAtOnceWhenTheHandleIsDestroyed) {
    Vehicles::VehicleComponents* car = CarAhead();
    int reached = 0;
    navigator->OnReachTargetHandle.Add([&] { ++reached; });
    Step(3);
    Tap(InputUtils::Vehicle);
    ASSERT_TRUE(navigator->Navigating());
    // The target vanishes in the middle of the walk. The walk still counts as ended and raises its
    // event once, but no car is left to enter.
    Engine::Destroy(&car->GameObject());
    Step(2);
    EXPECT_FALSE(navigator->Navigating());
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(modes->GetRunningMode(), CharacterMode::Default);
    // Measured after the walk has ended. Half a metre leaves room for slowing down, while a second
    // of continued walking would go well past it.
    const glm::vec3 stoppedAt = player->Transform().Position();
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(player->Transform().Position(), stoppedAt), 0.5f) << "no walking toward nothing";
}

}  // namespace
}  // namespace App::Player
