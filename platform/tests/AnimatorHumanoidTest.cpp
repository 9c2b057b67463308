/*
 * Checks the humanoid assets, the controller "Animation/Humanoid" and the avatar
 * "Animation/HumanoidAvatar", by playing them on a real body. The fixture builds the skeleton,
 * adds an event receiver and then an Animator, and shares these with the tests through its
 * members. The tests follow one pattern: write parameters or play a state, step frames, then read
 * the current state, root motion, curve values, bones or the log. A second component sets IK goals
 * from inside the Animator's IK callback, so bone positions show what the solver did. Bones must
 * exist before the avatar is assigned, and both assets are loaded in the constructor, so tests
 * assert the asset they depend on before using it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanoidSkeleton.h"
#include "platform/animation/IRootMotionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Receives every event the humanoid clips send, so that a test sees the sequence and no error.
class HumanoidEvents : public Behaviour {
public:
    // Registers one recording handler per event name. An event with no handler is logged as a "has
    // no receiver" error, and two tests below assert that no such error appears, so an event added
    // to a clip needs its name added here too.
    HumanoidEvents() {
        for (const char* name : {"OnOpenDoor", "OnCloseDoor", "OnThrowOutDriver", "OnGetOffBike", "OnPunch", "OnKick",
                                 "OffKick", "OnStormAnimationReady", "OnThrowGrenade", "OnSwing", "OnStrike",
                                 "OnSoundStart"}) {
            std::string n = name;
            // The handler reaches its component through `self` instead of capturing `this`, so it
            // holds no pointer to one instance. The cast relies on the table belonging to a
            // HumanoidEvents. `n` is captured by value because the loop variable ends with the
            // iteration.
            Methods().Add(n, [n](Component& self, const MessageArg&) { static_cast<HumanoidEvents&>(self).calls.push_back(n); });
        }
    }
    // Event names in order of arrival. Nothing clears the list between the cases of one test, so
    // counts taken at the end cover the whole test.
    std::vector<std::string> calls;
};

// Sets IK goals in the IK pass as a gun or vehicle module would.
class GoalSetter : public Behaviour {
public:
    // Writes the same set of goals on each pass of layer 0. Goals last for one pass only, so they
    // have to be written again every frame for a limb to stay on its target.
    void OnAnimatorIK(int layer) override {
        // Counted before the early return, so passes of other layers and passes with `active` off
        // are included. The culling test depends on this to count two passes in a single step.
        ++passes;
        if (layer != 0 || !active) return;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::LeftFoot, footGoal);
        a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
        a->SetIKPosition(AvatarIKGoal::RightHand, handGoal);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        // Rotation has its own weight, separate from position. With the default `handRotation` the
        // hand is still turned, to the identity rotation, and is not left as animated.
        a->SetIKRotation(AvatarIKGoal::RightHand, handRotation);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
        a->SetLookAtPosition(lookTarget);
        a->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    }
    // Turned off to keep the component receiving passes while it sets no goals, which shows
    // whether the limbs are released.
    bool active = true;
    int passes = 0;
    // Positions in world space. A test that leaves `handGoal` or `lookTarget` at zero still pulls
    // the right hand or the head toward the world origin at full weight, so it should check only
    // the limbs whose goals it set.
    glm::vec3 footGoal{0.0f}, handGoal{0.0f}, lookTarget{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat handRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Gives each test a fresh humanoid with skeleton, event receiver and animator, already playing its
// default state. The helpers read the base layer only.
class AnimatorHumanoidTest : public EngineTest {
protected:
    // Loading can fail, but a gtest constructor cannot use ASSERT macros, so a null controller or
    // avatar is carried into the test body and asserted there.
    AnimatorHumanoidTest() {
        controller = AnimatorController::Load("Animation/Humanoid");
        avatar = Avatar::Load("Animation/HumanoidAvatar");
        body = GameObject::Create("Humanoid");
        // The skeleton comes before SetAvatar because the avatar's bones are looked up among the
        // object's children at the moment it is assigned. In the other order each bone would be
        // reported as not found, as the "Bare" object further down shows.
        if (avatar) HumanoidSkeleton::Build(*body, *avatar);
        events = body->AddComponent<HumanoidEvents>();
        animator = body->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetAvatar(avatar);
    }

    // Turns the current state's hash back into its full path by searching the base layer, and
    // gives "?" if no state matches. During a blend this is still the state being left, so the
    // name changes when the blend ends, not when it begins. Needs a non-null controller.
    std::string CurrentName() const {
        int hash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
        for (const auto& s : controller->Layers()[0].states)
            if (s.fullPathHash == hash) return s.fullPath;
        return "?";
    }
    // Steps until the base layer's current state changes (at most `seconds`) and names it.
    std::vector<std::string> StatesVisited(float seconds) {
        // The list starts with the state playing at the call, so it is never empty and `back()` is
        // always valid. Callers therefore expect that starting state as their first entry.
        std::vector<std::string> visited{CurrentName()};
        // Runs the full time and does not stop at the first change: 8.0f seconds is 480 steps. A
        // state entered again later is listed again, while one that is entered and left within a
        // single step is not seen.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            if (CurrentName() != visited.back()) visited.push_back(CurrentName());
        }
        return visited;
    }

    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Avatar> avatar;
    // Raw pointers into the world's objects. The fixture does not delete them.
    GameObject* body = nullptr;
    HumanoidEvents* events = nullptr;
    Animator* animator = nullptr;
};

// Looks up each expected name by hash and compares its type. The check runs one way: a parameter
// missing from the controller fails, an extra one in the controller does not.
TEST_F(AnimatorHumanoidTest, ControllerHoldsEveryParameterOfTheContractWithItsKind) {
    ASSERT_NE(controller, nullptr) << "Animation/Humanoid did not load";
    using K = AnimatorParameterType;
    const std::vector<std::pair<const char*, K>> expected = {
        {"FlyType", K::Float}, {"Forward", K::Float}, {"IdleBlend", K::Float}, {"Glide", K::Bool}, {"GlideY", K::Float},
        {"Fight", K::Bool}, {"Kick", K::Bool}, {"Punch", K::Bool}, {"Gun", K::Float}, {"LoopGunFire", K::Bool},
        {"UseCar", K::Bool}, {"UseBike", K::Bool}, {"UseBicycle", K::Bool}, {"UseGyroboard", K::Bool},
        {"UseSkateboard", K::Bool}, {"SkaterYOffset", K::Float}, {"SkaterInAir", K::Bool}, {"SkaterDirection", K::Float},
        {"MirrorGetInVehicle", K::Bool}, {"UseHelicopter", K::Bool}, {"UseTank", K::Bool}, {"ThrowOutDriver", K::Bool},
        {"Climb", K::Bool}, {"ClimbMove", K::Bool}, {"ClimbExitBlend", K::Float}, {"FastClimbExit", K::Bool},
        {"PullToRope", K::Bool}, {"PullRope", K::Bool}, {"Roll", K::Bool}, {"Fly", K::Bool}, {"FlyX", K::Float},
        {"FlyZ", K::Float}, {"FlyY", K::Float}, {"Rescue", K::Bool}, {"Investigate", K::Bool},
        {"SitOnBicycleBlend", K::Float}, {"JumpHeight", K::Float}, {"OnGround", K::Bool}, {"ContinueFightCombo", K::Bool},
        {"MagicShield", K::Int}, {"FrontFlip", K::Trigger}, {"StandUp", K::Trigger}, {"Shot", K::Trigger},
        {"Reload", K::Trigger}, {"ThrowGrenade", K::Trigger}, {"StartSkateboard", K::Trigger}, {"SkaterPush", K::Trigger},
        {"WalkTree", K::Float}, {"StrafeX", K::Float}, {"StrafeY", K::Float}, {"IdleSubBlend", K::Float},
        {"InvestigateBlend", K::Float}, {"Turn", K::Float}, {"Crouch", K::Bool}, {"Jump", K::Float}, {"JumpLeg", K::Float},
    };
    for (const auto& [name, kind] : expected) {
        int index = controller->ParameterIndex(Animator::StringToHash(name));
        // An unknown name gives a negative index. The fatal assertion stops the test before that
        // index is used on the parameter list.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->Parameters()[index].type, kind) << name;
    }
    // Clips drive these two; nobody else may write them.
    for (const char* driven : {"JumpHeight", "SkaterYOffset"}) {
        int index = controller->ParameterIndex(Animator::StringToHash(driven));
        // The list holds parameter indices, not names or hashes, so the name is resolved to an
        // index first.
        const auto& list = controller->CurveDrivenParameters();
        EXPECT_NE(std::find(list.begin(), list.end(), index), list.end()) << driven;
    }
}

// Layer indices are part of the contract because callers pass them as plain numbers. The count
// must be exactly 4, although the test names only layers 0, 1 and 3.
TEST_F(AnimatorHumanoidTest, ControllerHoldsEveryLayerStateAndTagOfTheContract) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->GetLayerIndex("TorsoGunLayer"), 1);
    EXPECT_EQ(animator->GetLayerIndex("GrenadeTorsoLayer"), 3);
    ASSERT_EQ(animator->LayerCount(), 4);
    const std::vector<std::string> base = {
        "NullState", "Grounded", "Airborne", "FrontFlip", "StandUpFromBack", "StandUpFromBelly", "GlideMachine.Glide",
        "GlideMachine.RollFromGlide", "FightMachine.FightIdle", "FightMachine.Punch", "Magic.Magic1", "Magic.Magic2",
        "CarMachine.OpenCarDoor", "CarMachine.GetInCar", "CarMachine.CloseCarDoorFromInside", "CarMachine.SittingInCar",
        "CarMachine.GetOutOffCar", "CarMachine.CloseCarDoor", "CarMachine.ThrowOutDriver", "BikeMachine.GetOnBike",
        "BikeMachine.SittingOnBike", "BikeMachine.GetOffBike", "BikeMachine.ThrowOutDriver", "SittingInHelicopter",
        "SittingInTank", "GyroboardMachine.GetOnGyroboard", "GyroboardMachine.StandingOnGyroboard",
        "GyroboardMachine.GetOffGyroboard", "GyroboardMachine.ThrowOutDriver", "SkateboardMachine.GetOnSkateboard",
        "SkateboardMachine.SkateboardGrounded", "SkateboardMachine.SkateboardPush", "SkateboardMachine.SkateboardJump",
        "SkateboardMachine.SkateboardFall", "SkateboardMachine.SkateboardLand", "SkateboardMachine.GetOffSkateboard",
        "SkateboardMachine.ThrowOutDriver", "BicycleMachine.GetOnBicycle", "BicycleMachine.SittingOnBicycle",
        "BicycleMachine.GetOffBicycle", "BicycleMachine.ThrowOutDriver", "ClimbMachine.ClimbIdle", "ClimbMachine.ClimbMove",
        "RopeMachine.PullToRope", "RopeMachine.PullRope", "Fly", "tpose"};
    // The table holds paths below the layer. A full path is the layer name, then any machine
    // names, then the state, as in "Base Layer.CarMachine.GetInCar".
    for (const auto& s : base)
        EXPECT_TRUE(animator->HasState(0, "Base Layer." + s)) << s;
    for (const char* s : {"TorsoGunLayer.GunReload"}) EXPECT_TRUE(animator->HasState(1, s)) << s;
    for (const char* s : {"GrenadeTorsoLayer.GrenadeIdle", "GrenadeTorsoLayer.GrenadeThrow"})
        EXPECT_TRUE(animator->HasState(3, s)) << s;

    // Without these counters the loop would pass even if no state matched, since the checks inside
    // it would never run. At least 19 fight states are required, and exactly 5 riding states.
    int riding = 0, fight = 0;
    for (const auto& s : controller->Layers()[0].states) {
        // `rfind` with position 0 can match only at the start, so this is a prefix test. A miss
        // gives npos, not 0.
        if (s.fullPath.rfind("Base Layer.AdvancedFightMachine.", 0) == 0) {
            EXPECT_EQ(s.tag, "AdvancedFight") << s.fullPath;
            ++fight;
        }
        if (s.tag == "ActiveSkateboard") {
            // Getting on and off must not carry the riding tag:
            // "SkateboardMachine.GetOnSkateboard" lacks this prefix and would fail here.
            EXPECT_EQ(s.fullPath.rfind("Base Layer.SkateboardMachine.Skateboard", 0), 0u) << s.fullPath;
            ++riding;
        }
    }
    EXPECT_EQ(riding, 5) << "grounded, push, jump, fall and land are the riding states";
    // Every basic hit reaction of the fight system is a move state.
    for (const char* hit : {"HitHighFrontWeak", "HitMidRightMedium", "HitHighBackStagger", "HitMidLeftStagger"})
        EXPECT_TRUE(animator->HasState(0, std::string("Base Layer.AdvancedFightMachine.") + hit)) << hit;
    EXPECT_GT(fight, 18);
}

// Reads the speed that the Grounded blend tree gives for several values of Forward. Root motion is
// the only thing moving the body here, so Velocity() shows the clips' own speeds.
TEST_F(AnimatorHumanoidTest, LocomotionRootMotionSpeedsFollowForward) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        float forward;
        float speed;
    };
    // Halfway between walk (1.1 s at 1.5 m/s) and run (0.7 s at 4.5 m/s) the clips share normalized time over
    // the mean length, so the speed mixes by clip length: (0.5 * 1.65 + 0.5 * 3.15) / 0.9.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 1.5f}, Case{1.0f, 4.5f}, Case{2.0f, 7.0f}, Case{0.75f, 2.4f / 0.9f}}) {
        animator->SetFloat("Forward", c.forward);
        Step(3);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Grounded"));
        EXPECT_NEAR(glm::length(animator->Velocity()), c.speed, 1e-3f) << "Forward " << c.forward;
    }
    // Strafing: the walk tree switches to the strafe set, which moves sideways.
    animator->SetFloat("WalkTree", 1.0f);
    // Forward is still 0.75 from the last case. Only the sideways part is checked, which must come
    // from the strafe set alone.
    animator->SetFloat("StrafeX", 1.0f);
    Step();
    EXPECT_NEAR(animator->Velocity().x, 1.4f, 1e-3f);
}

// Drives each vehicle through entering and leaving and compares the complete sequence of current
// states, so a skipped, extra or repeated state fails as well as a wrong order.
TEST_F(AnimatorHumanoidTest, VehicleKindsPlayTheirEnterAndLeaveStatesInOrder) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* use;
        bool throwOut;
        // Neither list names the state it starts from. The loop puts Grounded in front of `enter`,
        // and the last entry of `enter` in front of `leave`.
        std::vector<std::string> enter;
        std::vector<std::string> leave;
    };
    const std::string b = "Base Layer.";
    const std::vector<Case> cases = {
        {"UseCar", false,
         {b + "CarMachine.OpenCarDoor", b + "CarMachine.GetInCar", b + "CarMachine.CloseCarDoorFromInside",
          b + "CarMachine.SittingInCar"},
         {b + "CarMachine.GetOutOffCar", b + "CarMachine.CloseCarDoor", b + "Grounded"}},
        {"UseCar", true,
         {b + "CarMachine.OpenCarDoor", b + "CarMachine.ThrowOutDriver", b + "CarMachine.GetInCar",
          b + "CarMachine.CloseCarDoorFromInside", b + "CarMachine.SittingInCar"},
         {b + "CarMachine.GetOutOffCar", b + "CarMachine.CloseCarDoor", b + "Grounded"}},
        {"UseBike", true, {b + "BikeMachine.ThrowOutDriver", b + "BikeMachine.GetOnBike", b + "BikeMachine.SittingOnBike"},
         {b + "BikeMachine.GetOffBike", b + "Grounded"}},
        {"UseBicycle", false, {b + "BicycleMachine.GetOnBicycle", b + "BicycleMachine.SittingOnBicycle"},
         {b + "BicycleMachine.GetOffBicycle", b + "Grounded"}},
        {"UseGyroboard", false, {b + "GyroboardMachine.GetOnGyroboard", b + "GyroboardMachine.StandingOnGyroboard"},
         {b + "GyroboardMachine.GetOffGyroboard", b + "Grounded"}},
        {"UseHelicopter", false, {b + "SittingInHelicopter"}, {b + "Grounded"}},
        {"UseTank", false, {b + "SittingInTank"}, {b + "Grounded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.use) + (c.throwOut ? " throwing out" : ""));
        // Forces the start state, so a case that ended in the wrong place does not spoil the next
        // one.
        animator->Play("Base Layer.Grounded", 0, 0.0);
        // Set before the use parameter and without a step between, so the same update sees both
        // and can choose the route through ThrowOutDriver.
        animator->SetBool("ThrowOutDriver", c.throwOut);
        animator->SetBool(c.use, true);
        // Lets the state machine see the new values. Grounded is still expected as the first state
        // after this step, because it stays current until the blend out of it has finished.
        Step();
        auto entered = StatesVisited(8.0f);
        std::vector<std::string> expectedEnter = c.enter;
        expectedEnter.insert(expectedEnter.begin(), b + "Grounded");
        EXPECT_EQ(entered, expectedEnter);
        // Cleared together with the use parameter, so the flag cannot affect the way out or the
        // next case.
        animator->SetBool("ThrowOutDriver", false);
        animator->SetBool(c.use, false);
        auto left = StatesVisited(8.0f);
        std::vector<std::string> expectedLeave = c.leave;
        expectedLeave.insert(expectedLeave.begin(), c.enter.back());
        EXPECT_EQ(left, expectedLeave);
    }
    // Two cases throw the driver out, UseCar and UseBike, and each must send the event once. The
    // list has collected events over all the cases.
    EXPECT_EQ(std::count(events->calls.begin(), events->calls.end(), "OnThrowOutDriver"), 2);
    EXPECT_FALSE(logs.Contains(LogLevel::Error, "has no receiver"));
}

// Enters each activity through its parameter, waits, clears the parameter and expects Grounded
// again. An activity with no way out would leave the character stuck and fails here.
TEST_F(AnimatorHumanoidTest, EveryActivityLeadsBackToGroundedLocomotion) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* parameter;
        int value;  // for an int parameter; bools are set true
        const char* entered;
    };
    const std::vector<Case> cases = {
        {"UseCar", 0, "Base Layer.CarMachine.SittingInCar"},
        {"UseBike", 0, "Base Layer.BikeMachine.SittingOnBike"},
        {"UseSkateboard", 0, "Base Layer.SkateboardMachine.GetOnSkateboard"},
        {"Climb", 0, "Base Layer.ClimbMachine.ClimbIdle"},
        {"PullToRope", 0, "Base Layer.RopeMachine.PullToRope"},
        {"PullRope", 0, "Base Layer.RopeMachine.PullRope"},
        {"Fly", 0, "Base Layer.Fly"},
        {"Glide", 0, "Base Layer.GlideMachine.Glide"},
        {"Fight", 0, "Base Layer.FightMachine.FightIdle"},
        {"Rescue", 0, "Base Layer.Rescue"},
        {"Investigate", 0, "Base Layer.Investigate"},
        {"MagicShield", 1, "Base Layer.Magic.Magic1"},
        {"MagicShield", 2, "Base Layer.Magic.Magic2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.value));
        // Zero marks a bool parameter, so an int case needs a value other than 0. Zero is also
        // what the int is reset to for leaving.
        bool isInt = c.value != 0;
        if (isInt)
            animator->SetInteger(c.parameter, c.value);
        else
            animator->SetBool(c.parameter, true);
        // Long enough for entry sequences to play out: UseCar passes three states before
        // SittingInCar. UseSkateboard is expected to wait in GetOnSkateboard, because the
        // StartSkateboard trigger used in the riding test is not set here.
        StepSeconds(5.0f);
        EXPECT_EQ(CurrentName(), c.entered);
        if (isInt)
            animator->SetInteger(c.parameter, 0);
        else
            animator->SetBool(c.parameter, false);
        StepSeconds(6.0f);
        EXPECT_EQ(CurrentName(), "Base Layer.Grounded");
    }
    // Fight moves are cross-faded into by code and end by themselves.
    for (const auto& s : controller->Layers()[0].states) {
        // Moves are picked by tag and not by a list, so a newly added fight state with this tag is
        // covered without changing the test.
        if (s.tag != "AdvancedFight") continue;
        // CrossFade takes its duration as a share of the current state's length. The move must
        // still be the next state 0.3 s later, which needs a Grounded length above 1.2 s, as 0.25
        // * 1.2 = 0.3.
        animator->CrossFade(s.fullPathHash, 0.25f, 0);
        StepSeconds(0.3f);
        EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, s.fullPathHash) << s.fullPath;
        StepSeconds(4.0f);
        EXPECT_EQ(CurrentName(), "Base Layer.Grounded") << s.fullPath;
    }
    EXPECT_FALSE(logs.Contains(LogLevel::Error, "has no receiver"));
}

// Goes from getting on to riding, jumping and landing, and checks that SkaterYOffset rises with
// the jump clip's curve and returns to zero. No code writes that parameter here.
TEST_F(AnimatorHumanoidTest, SkateboardRidingStatesAreTaggedAndDriveTheRiderHeight) {
    ASSERT_NE(controller, nullptr);
    animator->SetBool("UseSkateboard", true);
    animator->SetTrigger("StartSkateboard");
    animator->SetFloat("SkaterDirection", 1.0f);
    StepSeconds(1.5f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.SkateboardMachine.SkateboardGrounded"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("ActiveSkateboard"));
    animator->SetBool("SkaterInAir", true);
    // Stops in the middle of the jump, 27 frames after the flag was set, when the curve has lifted
    // the rider. The state must be current by then, so the blend into it has to be shorter.
    StepSeconds(0.45f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SkateboardJump"));
    EXPECT_GT(animator->GetFloat("SkaterYOffset"), 0.1f);
    animator->SetBool("SkaterInAir", false);
    StepSeconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SkateboardGrounded"));
    EXPECT_NEAR(animator->GetFloat("SkaterYOffset"), 0.0f, 1e-4f);
}

// Follows the flip from trigger to landing. JumpHeight is never set by the test, so its rise and
// its return to zero both come from the clip's curve.
TEST_F(AnimatorHumanoidTest, FrontFlipLiftsThroughJumpHeightAndLandsBackOnTheGround) {
    ASSERT_NE(controller, nullptr);
    Step();
    animator->SetTrigger("FrontFlip");
    Step();
    // One step after the trigger the blend has begun but not ended, so the flip is the next state
    // and Grounded is still current.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.FrontFlip"));
    StepSeconds(0.45f);
    EXPECT_GT(animator->GetFloat("JumpHeight"), 1.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Grounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpHeight"), 0.0f);
}

TEST_F(AnimatorHumanoidTest, LeavingTheGroundCrossFadesWithGroundedStillRunning) {
    ASSERT_NE(controller, nullptr);
    Step();
    // The fixture never sets OnGround, so the test relies on the controller's default keeping the
    // character in Grounded until this line.
    animator->SetBool("OnGround", false);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Grounded"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Airborne"));
}

// Two animators in one hierarchy keep separate parameters, so a value meant for both, such as Fly,
// has to be written to each.
TEST_F(AnimatorHumanoidTest, WingsModelTakesTheForwardedParametersOnItsOwnAnimator) {
    auto wingsController = AnimatorController::Load("Animation/Wings");
    ASSERT_NE(wingsController, nullptr);
    using K = AnimatorParameterType;
    for (const auto& [name, kind] : std::vector<std::pair<const char*, K>>{
             {"FlyX", K::Float}, {"FlyZ", K::Float}, {"FlyY", K::Float}, {"FlyUpDown", K::Float}, {"UseCar", K::Bool},
             {"Glide", K::Bool}, {"Fly", K::Bool}, {"OnGround", K::Bool}, {"GlideY", K::Float}, {"RandomState", K::Int},
             {"FwdGlide", K::Bool}}) {
        int index = wingsController->ParameterIndex(Animator::StringToHash(name));
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(wingsController->Parameters()[index].type, kind) << name;
    }
    GameObject* wings = GameObject::Create("Wings", &body->Transform());
    auto* wingsAnimator = wings->AddComponent<Animator>();
    wingsAnimator->SetController(wingsController);
    // Half a second of game time is 0.75 s of animation for the wings. The body's animator stays
    // at its own speed.
    wingsAnimator->SetSpeed(1.5f);
    wingsAnimator->SetBool("Fly", true);
    animator->SetBool("Fly", true);
    StepSeconds(0.5f);
    EXPECT_TRUE(wingsAnimator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Fly"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Fly"));
    // The log line names 'Wings', not 'Humanoid': the event goes to the object that holds the
    // animator, and the receiver on its parent is not tried.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "AnimationEvent 'OnSound' of clip 'FlapHover' has no receiver on 'Wings'"))
        << "the flap sound is an event of the wings' own object";
}

// Resolves avatar bones to transforms on the built skeleton, then repeats the lookup on an object
// without any bones to see the failure.
TEST_F(AnimatorHumanoidTest, SkeletonBonesAreFoundFromTheAvatar) {
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(animator->IsHuman());
    struct Case {
        HumanBodyBones bone;
        const char* name;
    };
    for (const Case c : {Case{HumanBodyBones::Hips, "Hips"}, Case{HumanBodyBones::Head, "Head"},
                         Case{HumanBodyBones::LeftHand, "LeftHand"}, Case{HumanBodyBones::RightToes, "RightToes"},
                         Case{HumanBodyBones::UpperChest, "UpperChest"}}) {
        Transform* t = animator->GetBoneTransform(c.bone);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->GameObject().Name(), c.name);
    }
    EXPECT_NEAR(animator->GetBoneTransform(HumanBodyBones::Hips)->Position().y, 1.0f, 1e-5f);
    EXPECT_LT(animator->GetBoneTransform(HumanBodyBones::LeftFoot)->Position().x, 0.0f) << "left is -X";

    // A template without some of the avatar's bones: each missing one is reported.
    GameObject* bare = GameObject::Create("Bare");
    auto* a = bare->AddComponent<Animator>();
    // The lookup happens inside SetAvatar, so the error is in the log without a step. The bone
    // then reads as null, and callers have to test for that.
    a->SetAvatar(avatar);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Animator on 'Bare': bone Hips not found at 'Hips'"));
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

// Sets foot, hand and look goals for one frame, checks the solved pose, then stops setting them
// and checks that nothing of it remains.
TEST_F(AnimatorHumanoidTest, IKGoalsBendTheLimbsOnlyWhileTheyAreSet) {
    ASSERT_NE(avatar, nullptr);
    animator->Play("Base Layer.tpose");  // its animated pose is the bind pose, which the limbs must return to
    auto* setter = body->AddComponent<GoalSetter>();
    Transform* hip = animator->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
    Transform* knee = animator->GetBoneTransform(HumanBodyBones::LeftLowerLeg);
    Transform* foot = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    Transform* hand = animator->GetBoneTransform(HumanBodyBones::RightHand);
    Transform* head = animator->GetBoneTransform(HumanBodyBones::Head);
    // Read before the first step, so these are bind pose positions. The tpose state animates to
    // the same pose, which lets them serve as the rest pose after release.
    glm::vec3 restFoot = foot->Position(), restKnee = knee->Position(), restHand = hand->Position();
    // Bone lengths before solving. The solver may only turn the joints, so both must be unchanged
    // afterwards even though the foot has moved.
    float thigh = glm::distance(hip->Position(), knee->Position());
    float shin = glm::distance(knee->Position(), foot->Position());

    setter->footGoal = restFoot + glm::vec3(0.0f, 0.3f, 0.1f);  // a pedal raised and forward
    setter->handGoal = restHand + glm::vec3(-0.2f, -0.1f, 0.3f);
    setter->handRotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1));
    setter->lookTarget = head->Position() + glm::vec3(1.0f, 0.0f, 1.0f);
    // One step is enough: goals set during the IK pass are solved in the same update.
    Step();
    EXPECT_GT(setter->passes, 0);
    EXPECT_LT(glm::distance(foot->Position(), setter->footGoal), 1e-3f);
    EXPECT_NEAR(glm::distance(hip->Position(), knee->Position()), thigh, 1e-4f);
    EXPECT_NEAR(glm::distance(knee->Position(), foot->Position()), shin, 1e-4f);
    // A knee bent backward would reach the same foot goal with the same bone lengths, so the bend
    // direction needs its own check.
    EXPECT_GT(knee->Position().z, restKnee.z + 0.05f) << "the knee bends forward";
    EXPECT_LT(glm::distance(hand->Position(), setter->handGoal), 1e-3f);
    // Multiplying by the inverse leaves the rotation between the hand and its goal, whose angle is
    // zero when they agree.
    EXPECT_LT(glm::angle(hand->Rotation() * glm::inverse(setter->handRotation)), 1e-3f);
    // The direction is taken again from the head's position after the step, not from the one used
    // to place the target.
    glm::vec3 toTarget = glm::normalize(setter->lookTarget - head->Position());
    EXPECT_GT(glm::dot(head->Forward(), toTarget), 0.999f);
    EXPECT_FLOAT_EQ(animator->LookAtWeight(), 1.0f);
    EXPECT_EQ(animator->LookAtPosition(), setter->lookTarget);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);

    // Goals last one pass: when nobody sets them, the limbs go back to the animated pose.
    setter->active = false;
    Step();
    EXPECT_LT(glm::distance(foot->Position(), restFoot), 1e-5f);
    EXPECT_LT(glm::distance(hand->Position(), restHand), 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
    // With no goal set, the goal position reads as the foot's animated position and not as the
    // last goal or zero.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), restFoot);
}

// Root motion and IK are separated by this culling mode: while unseen, the body keeps travelling
// but bones are not written and no IK pass is called.
TEST_F(AnimatorHumanoidTest, UnseenHumanoidSkipsItsPoseAndIKUnderCullUpdateTransforms) {
    ASSERT_NE(avatar, nullptr);
    auto* setter = body->AddComponent<GoalSetter>();
    Transform* foot = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    setter->footGoal = foot->Position() + glm::vec3(0.0f, 0.3f, 0.1f);
    animator->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
    animator->SetRendererVisible(false);
    animator->SetFloat("Forward", 0.5f);
    // Measured relative to the body because the body moves during the test. An absolute foot
    // position would change even with a frozen pose.
    glm::vec3 rest = foot->Position() - body->Transform().Position();
    // Forward 0.5 walks at 1.5 m/s, so five frames cover about 0.125 m, well over the 0.05 m
    // checked below.
    Step(5);
    EXPECT_EQ(setter->passes, 0);
    EXPECT_LT(glm::distance(foot->Position() - body->Transform().Position(), rest), 1e-5f);
    EXPECT_GT(glm::length(body->Transform().Position()), 0.05f) << "root motion still moves it";
    animator->SetRendererVisible(true);
    Step();
    // The count was still zero after the unseen frames, so both passes belong to this one visible
    // step, although the controller has four layers.
    EXPECT_EQ(setter->passes, 2) << "one pass for each layer with an IK pass";
    EXPECT_LT(glm::distance(foot->Position(), setter->footGoal), 1e-3f);
}

// Checks what the solver does beyond its range: the leg keeps its length, straightens, and points
// at the goal.
TEST_F(AnimatorHumanoidTest, UnreachableGoalStretchesTheLimbStraightTowardIt) {
    ASSERT_NE(avatar, nullptr);
    auto* setter = body->AddComponent<GoalSetter>();
    Transform* hip = animator->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
    Transform* foot = animator->GetBoneTransform(HumanBodyBones::LeftFoot);
    // The hip to foot distance in the bind pose, used as the full length of the leg.
    float reach = glm::distance(hip->Position(), foot->Position());
    glm::vec3 direction = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
    setter->footGoal = hip->Position() + direction * 3.0f;
    // Given a point ahead, since the default of zero would turn the head toward the origin at full
    // weight.
    setter->lookTarget = glm::vec3(0, 1.7f, 5.0f);
    Step();
    // Measured from the hip after the step, because the animated pose may have moved the hip as
    // well.
    glm::vec3 reached = foot->Position() - hip->Position();
    EXPECT_NEAR(glm::length(reached), reach, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(reached), direction), 0.999f);
}

}  // namespace
}  // namespace Engine
