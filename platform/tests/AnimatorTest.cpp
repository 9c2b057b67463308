/*
 * Tests the Animator against a small controller defined as JSON, where clip lengths, event times
 * and speeds are round numbers, so that expected frames can be worked out by hand. Helpers
 * attached to the object record what the Animator calls: state behaviours, clip events by name,
 * and root motion. Tests write parameters, advance by steps of 1/60 s and compare states, times,
 * positions, recorded calls or log text. Controllers are shared and constant, while the playing
 * state, parameters and behaviours belong to each animator. Where the shared controller lacks a
 * case, a test builds its own and swaps it in, which starts that animator afresh.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/IRootMotionHandler.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// A small character controller: idle, walk (root motion, a footstep event), a one-shot attack with a
// strike event and a state behaviour, a jump whose curve drives a parameter, and a sub-machine reached
// from any state.
const char* const characterJson = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "Walking", "type": "bool"},
    {"name": "Forward", "type": "float"},
    {"name": "Vehicle", "type": "int"},
    {"name": "JumpHeight", "type": "float"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Hit", "type": "trigger"},
    {"name": "PlaySpeed", "type": "float", "default": 1.0}
  ],
  "clips": {
    "Idle": {"length": 2.0, "loop": true},
    "Walk": {"length": 1.0, "loop": true, "rootMotion": {"velocity": [0, 0, 1.5]},
             "events": [{"time": 0.5, "function": "OnStep", "int": 7}]},
    "TurnWalk": {"length": 1.0, "loop": true, "rootMotion": {"velocity": [0, 0, 1.5], "angularVelocity": [0, 90, 0]}},
    "Knocked": {"length": 1.0},
    "Strike": {"length": 0.5,
               "events": [{"time": 0.0, "function": "OnSwing"}, {"time": 0.25, "function": "OnStrike", "int": 2}]},
    "Jump": {"length": 1.0, "curves": {"JumpHeight": [[0, 0], [0.5, 1.0], [1.0, 0]]}},
    "GetIn": {"length": 1.0, "events": [{"time": 0.5, "function": "OnOpenDoor", "string": "left"},
                                         {"time": 0.75, "function": "OnGrab", "object": "Hand"},
                                         {"time": 0.9, "function": "OnForce", "float": 2.5}]},
    "Sit": {"length": 1.0, "loop": true}
  },
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "motion": "Idle", "transitions": [
          {"to": "Strike", "conditions": ["Attack"]},
          {"to": "Walk", "conditions": ["Walking"], "duration": 0.25, "fixedDuration": true},
          {"to": "Jump", "conditions": ["Jump"]},
          {"to": "CarMachine", "conditions": [["Vehicle", "==", 1]]}]},
       {"name": "Walk", "motion": "Walk", "tag": "Moving", "speedParameter": "PlaySpeed",
        "transitions": [{"to": "Idle", "conditions": ["!Walking"], "duration": 0.1, "fixedDuration": true}]},
       {"name": "Strike", "motion": "Strike", "tag": "AdvancedFight", "behaviours": ["RecordingBehaviour"],
        "transitions": [{"to": "Idle", "exitTime": 1.0}]},
       {"name": "Jump", "motion": "Jump", "transitions": [{"to": "Idle", "exitTime": 1.0}]},
       {"name": "TurnWalk", "motion": "TurnWalk"},
       {"name": "Knocked", "motion": "Knocked", "transitions": [{"to": "Idle", "exitTime": 1.0}]}
     ],
     "machines": [
       {"name": "CarMachine", "defaultState": "GetInCar", "states": [
          {"name": "GetInCar", "motion": "GetIn", "transitions": [{"to": "SittingInCar", "exitTime": 1.0}]},
          {"name": "SittingInCar", "motion": "Sit", "transitions": [
             {"to": "Base Layer.Idle", "conditions": [["Vehicle", "==", 0]]}]}
       ]}
     ],
     "anyState": [{"to": "Knocked", "conditions": ["Hit"], "canTransitionToSelf": false}]
    },
    {"name": "Upper", "weight": 0.0, "defaultState": "Empty", "states": [{"name": "Empty"}]}
  ]
})";

// Records the state callbacks of the state it sits on.
struct RecordingBehaviour : StateBehaviour {
    // Callbacks in order of arrival, with a run of updates stored as one entry.
    std::vector<std::string> calls;
    // Enter and exit also check the state they are given: anything but Strike is stored as "?",
    // which makes a comparison with the expected list fail.
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { calls.push_back(s.IsName("Strike") ? "enter" : "?"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        // Only the first update of a run is stored, so a test can compare the whole list without
        // knowing how many frames the state played.
        if (calls.empty() || calls.back() != "update") calls.push_back("update");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { calls.push_back(s.IsName("Strike") ? "exit" : "?"); }
};

// Receives the clip events by name and records them with their arguments.
class EventLog : public Behaviour {
public:
    // Registers a handler for each event function used in the character's clips and writes name
    // and argument as one string, such as "OnStep(7)" or "OnOpenDoor(left)".
    EventLog() {
        for (const char* name : {"OnStep", "OnSwing", "OnStrike", "OnOpenDoor", "OnGrab", "OnForce"}) {
            std::string n = name;
            Methods().Add(n, [n](Component& self, const MessageArg& arg) {
                std::string text = n;
                // The argument holds one alternative at a time, so at most one of these four lines
                // adds text. An event declared without an argument is recorded by its bare name,
                // as "OnSwing" is.
                if (auto i = std::get_if<int>(&arg)) text += "(" + std::to_string(*i) + ")";
                // `to_string` writes six decimals, so 2.5 becomes "2.500000" and its first four
                // characters give "2.50". Larger values would lose decimals: 12.5 would become
                // "12.5".
                if (auto f = std::get_if<float>(&arg)) text += "(" + std::to_string(*f).substr(0, 4) + ")";
                if (auto s = std::get_if<std::string>(&arg)) text += "(" + *s + ")";
                // A null object is written as "null". Any other must be a GameObject, since the
                // result of the cast is used directly.
                if (auto o = std::get_if<Object*>(&arg))
                    text += "(" + (*o ? dynamic_cast<Engine::GameObject*>(*o)->Name() : std::string("null")) + ")";
                static_cast<EventLog&>(self).calls.push_back(text);
            });
        }
    }
    // Compares the complete text, argument included: Count("OnStep") would not find "OnStep(7)".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;
};

// Applies root motion itself, as a character controller does.
class RootMotionTaker : public Behaviour, public IRootMotionHandler {
public:
    // Adds up the deltas and leaves the transform alone. While this component is enabled the
    // engine leaves the movement to it, so the object stays where it is.
    void OnAnimatorMove() override {
        auto* animator = GetComponent<Animator>();
        moved += animator->DeltaPosition();
        lastVelocity = animator->Velocity();
        ++calls;
    }
    // Sum of the deltas handed over, which should equal the distance the engine would otherwise
    // have moved the object.
    glm::vec3 moved{0.0f};
    glm::vec3 lastVelocity{0.0f};
    int calls = 0;
};

// Gives each test one "Hero" with an event log and an animator that already plays Idle.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // The JSON attaches RecordingBehaviour to Strike by name, so the type is registered before
        // the controller that refers to it is built.
        StateBehaviourRegistry::Register<RecordingBehaviour>("RecordingBehaviour");
        controller = AnimatorController::FromJson(nlohmann::json::parse(characterJson), "Character");
        hero = GameObject::Create("Hero");
        // The OnGrab event names the object "Hand". This child is what the name resolves to,
        // giving "OnGrab(Hand)" in the log.
        GameObject::Create("Hand", &hero->Transform());
        events = hero->AddComponent<EventLog>();
        animator = hero->AddComponent<Animator>();
        animator->SetController(controller);
    }

    void PlayWalk() {
        // Walk leaves for Idle as soon as Walking is false, so playing the state without the flag
        // would blend out again at the next step.
        animator->SetBool("Walking", true);
        animator->Play("Walk", 0, 0.0);
    }
    // Accepts a short name or a full path, since IsName matches either. During a blend this is the
    // state being left.
    bool Current(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
    // False for every name outside a transition, when the next state's hash is 0.
    bool Next(const char* name) const { return animator->GetNextAnimatorStateInfo(0).IsName(name); }

    std::shared_ptr<const AnimatorController> controller;
    GameObject* hero = nullptr;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
};

// ---- parameters ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ParametersReadBackByNameAndByTheSharedHash) {
    animator->SetFloat("Forward", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Forward")), 0.75f);
    animator->SetInteger(Animator::StringToHash("Vehicle"), 3);
    EXPECT_EQ(animator->GetInteger("Vehicle"), 3);
    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool("Walking"));
    EXPECT_FLOAT_EQ(animator->GetFloat("PlaySpeed"), 1.0f);  // the declared default
    // No step has run yet, so the default state is already current once the controller is set.
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), animator->GetCurrentAnimatorStateInfo(0).fullPathHash);
    EXPECT_TRUE(logs.Entries().empty());
}

// Unknown names, unknown hashes and wrong types are logged as errors and do not stop the program;
// a read then gives zero. A trigger refuses SetBool, although GetBool may read it.
TEST_F(AnimatorTest, MisusedParametersAreReportedAndReadAsZero) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    std::vector<Case> cases = {
        {[&] { animator->SetFloat("Missing", 1.0f); }, "Animator on 'Hero': parameter 'Missing' does not exist"},
        {[&] { EXPECT_EQ(animator->GetInteger(12345), 0); }, "Animator on 'Hero': parameter with hash 12345 does not exist"},
        {[&] { animator->SetFloat("Walking", 1.0f); }, "Animator on 'Hero': SetFloat on parameter 'Walking' of type bool"},
        {[&] { EXPECT_EQ(animator->GetFloat("Vehicle"), 0.0f); },
         "Animator on 'Hero': GetFloat on parameter 'Vehicle' of type int"},
        {[&] { animator->SetBool("Attack", true); }, "Animator on 'Hero': SetBool on parameter 'Attack' of type trigger"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that a message left by an earlier one cannot satisfy the check.
        logs.Clear();
        c.call();
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.message)) << c.message;
    }
}

// Writing a parameter changes its value at once, but transitions are tested only during an update.
// Code that sets a trigger and reads the state in the same frame still sees the old state.
TEST_F(AnimatorTest, ParameterChangesTakeEffectAtTheNextUpdate) {
    Step();
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetBool("Attack"));  // reads back at once
    EXPECT_TRUE(Current("Idle"));              // but the state machine has not seen it yet
    Step();
    // The transition to Strike declares no duration, so one step makes it current without a blend.
    EXPECT_TRUE(Current("Base Layer.Strike"));
    EXPECT_FALSE(animator->GetBool("Attack")) << "the firing transition consumes its trigger";
}

// A trigger stays set until a transition that tests it fires or it is reset. It does not lapse
// with time, so a forgotten one can start an attack much later.
TEST_F(AnimatorTest, TriggerThatNoTransitionTestsStaysSet) {
    Step();
    // Starts the 0.25 s blend to Walk. Its interruption rule is not declared, and the result shows
    // that Idle's other transitions cannot cut in during it.
    animator->SetBool("Walking", true);
    Step();
    ASSERT_TRUE(Next("Walk"));
    animator->SetTrigger("Attack");  // only Idle tests it, and Idle is blending out
    StepSeconds(1.0f);
    EXPECT_TRUE(Current("Walk"));
    EXPECT_TRUE(animator->GetBool("Attack"));
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
}

// Each call moves the value part of the way to the target, with 0.1 as the damping time. No step
// is needed because SetFloat does the work. Sixty frames are 1 s, ten damping times, which brings
// it within 0.001.
TEST_F(AnimatorTest, DampedFloatApproachesWithoutOvershoot) {
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i) {
        animator->SetFloat("Forward", 1.0f, 0.1f, FrameDelta);
        float now = animator->GetFloat("Forward");
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

// ---- states and transitions ------------------------------------------------------------------------

TEST_F(AnimatorTest, TriggerPulseRunsTheStateWithItsBehaviourThenExitsOnExitTime) {
    auto* behaviour = animator->GetBehaviour<RecordingBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    Step();
    animator->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(Current("Strike"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("AdvancedFight"));
    // The step that enters the state calls enter but not update.
    EXPECT_EQ(behaviour->calls, (std::vector<std::string>{"enter"}));
    Step(5);
    EXPECT_EQ(behaviour->calls, (std::vector<std::string>{"enter", "update"}));
    // The strike clip lasts 0.5 s: 30 frames after entering it has reached its exit time.
    Step(24);
    // 29 frames after entry the clip is at 29/60 = 0.483 s, just short of its end. The next frame
    // reaches 0.5 s, which is exit time 1.0, and the transition to Idle fires.
    EXPECT_TRUE(Current("Strike"));
    Step();
    EXPECT_TRUE(Current("Idle"));
    EXPECT_EQ(behaviour->calls, (std::vector<std::string>{"enter", "update", "exit"}));
}

// While blending, the old state remains current and the new one is reported as next. Only when the
// blend ends does the new state become current.
TEST_F(AnimatorTest, ConditionTransitionBlendsForItsFixedDuration) {
    Step();
    animator->SetBool("Walking", true);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(Current("Idle"));
    EXPECT_TRUE(Next("Walk"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsTag("Moving"));
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).duration, 0.25f, 1e-6f);
    Step(14);  // 0.25 s is 15 frames
    // The step that starts the blend does not count toward it: 14 further frames make 0.233 s, and
    // the 15th reaches 0.25 s and ends it.
    EXPECT_TRUE(animator->IsInTransition(0));
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current("Walk"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
}

// Idle's transition names only the machine, so the machine's default state, GetInCar, is the one
// entered.
TEST_F(AnimatorTest, TransitionIntoAMachineEntersItsDefaultAndFullPathAndShortNameBothMatch) {
    Step();
    animator->SetInteger("Vehicle", 1);
    Step();
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.CarMachine.GetInCar"));
    EXPECT_TRUE(info.IsName("GetInCar"));
    // A path that skips the machine does not match. Only the bare state name or the full path
    // does.
    EXPECT_FALSE(info.IsName("Base Layer.GetInCar"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.CarMachine.GetInCar"));
    // GetIn lasts 1 s and leaves at exit time 1.0, so 60 frames after entry the state changes by
    // itself.
    Step(60);
    EXPECT_TRUE(Current("Base Layer.CarMachine.SittingInCar"));
    animator->SetInteger("Vehicle", 0);
    Step();
    EXPECT_TRUE(Current("Base Layer.Idle"));
}

// GetInCar has no transition of its own that tests Hit, so only the anyState list can lead to
// Knocked from inside the sub-machine.
TEST_F(AnimatorTest, AnyStateTransitionCutsInAnywhereButNotIntoItself) {
    animator->SetInteger("Vehicle", 1);
    Step(40);
    ASSERT_TRUE(Current("GetInCar"));
    animator->SetTrigger("Hit");
    Step();
    EXPECT_TRUE(Current("Base Layer.Knocked"));
    Step(30);
    animator->SetTrigger("Hit");
    Step();
    // 30 frames plus this one give 31/60 of the 1 s clip. A restart would have set the time back
    // to about 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 31.0f / 60.0f, 1e-4f)
        << "a transition that may not lead into its own state leaves the running one alone";
    // The blocked transition did not fire, so it did not consume the trigger either.
    EXPECT_TRUE(animator->GetBool("Hit"));
}

// While A blends into B, A offers a way to C and B a way to D. The rule on the running transition
// decides which of the two may cut in, and which is tried first when both are ready.
TEST_F(AnimatorTest, InterruptionRuleDecidesWhichTransitionsMayCutIn) {
    auto make = [](const std::string& rule) {
        // The rule is spliced into the JSON text between two raw strings, so it must be a bare
        // word without quotes.
        return AnimatorController::FromJson(nlohmann::json::parse(R"({
          "parameters": [{"name": "Go", "type": "trigger"}, {"name": "FromSource", "type": "bool"},
                         {"name": "FromDestination", "type": "bool"}],
          "layers": [{"name": "Base Layer", "defaultState": "A", "states": [
            {"name": "A", "transitions": [
               {"to": "B", "conditions": ["Go"], "duration": 1.0, "fixedDuration": true, "interruption": ")" + rule + R"("},
               {"to": "C", "conditions": ["FromSource"], "duration": 0.5, "fixedDuration": true}]},
            {"name": "B", "transitions": [{"to": "D", "conditions": ["FromDestination"], "duration": 0.5, "fixedDuration": true}]},
            {"name": "C"}, {"name": "D"}]}]})"),
                                            "Interruptions");
    };
    struct Case {
        const char* rule;
        bool source, destination;
        const char* current;
        const char* next;
    };
    // Cutting in from the source keeps A current and makes C the next state. Cutting in from the
    // destination makes B current with D next. So with both conditions true,
    // "sourceThenDestination" ends at A and C, while "destinationThenSource" ends at B and D.
    for (const Case c : {Case{"none", true, true, "A", "B"}, Case{"source", true, true, "A", "C"},
                         Case{"source", false, true, "A", "B"}, Case{"destination", true, true, "B", "D"},
                         Case{"sourceThenDestination", true, true, "A", "C"},
                         Case{"sourceThenDestination", false, true, "B", "D"},
                         Case{"destinationThenSource", true, true, "B", "D"},
                         Case{"destinationThenSource", true, false, "A", "C"}}) {
        SCOPED_TRACE(std::string(c.rule) + (c.source ? " source" : "") + (c.destination ? " destination" : ""));
        // Setting a new controller starts the case at A with parameters at their defaults, so
        // nothing from the case before is left over.
        animator->SetController(make(c.rule));
        animator->SetTrigger("Go");
        // Ten frames are well within the 1 s blend, so B must still be the next state when the
        // conditions are set.
        Step(10);
        ASSERT_TRUE(Next("B"));
        animator->SetBool("FromSource", c.source);
        animator->SetBool("FromDestination", c.destination);
        Step();
        EXPECT_TRUE(Current(c.current));
        EXPECT_TRUE(Next(c.next));
    }
}

// Play with a time jumps there without a blend or a step. Play without a time starts a different
// state at 0 but does not disturb the one already playing.
TEST_F(AnimatorTest, PlaySnapsAtOnceAndKeepTimeLeavesARunningStateAlone) {
    StepSeconds(0.5f);
    animator->Play("Walk", 0, 0.25);
    EXPECT_TRUE(Current("Walk"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Walking is false, so the first of these steps starts the 0.1 s blend to Idle, which needs
    // six more frames. Walk is therefore still current when its time is read.
    Step(6);
    float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->Play("Walk");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    animator->Play("Base Layer.Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // An unknown state only logs a warning, and playback goes on as before.
    animator->Play("NoSuchState");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Animator on 'Hero': Play: state 'NoSuchState' could not be found"));
    EXPECT_TRUE(Current("Idle"));
}

// CrossFade measures its duration in lengths of the current state, CrossFadeInFixedTime in
// seconds. Both work without a declared transition from Idle for the case.
TEST_F(AnimatorTest, CrossFadeReportsBothStatesForItsDuration) {
    struct Case {
        const char* name;
        bool fixed;
        float duration;
        int framesInBlend;  // updates after the call that still report the transition
    };
    // Idle is 2 s long, so a normalized 0.25 is 0.5 s, that is 30 frames.
    for (const Case c : {Case{"normalized", false, 0.25f, 29}, Case{"fixed", true, 0.2f, 11}}) {
        SCOPED_TRACE(c.name);
        // The first case ends in Jump, so each case puts Idle back at its start.
        animator->Play("Idle", 0, 0.0);
        Step();
        if (c.fixed)
            animator->CrossFadeInFixedTime("Jump", c.duration);
        else
            animator->CrossFade("Jump", c.duration);
        EXPECT_TRUE(animator->IsInTransition(0)) << "a cross-fade starts at once";
        // Stops one frame before the end of the blend: 29 of 30 frames is 0.967 and 11 of 12 is
        // 0.917, both above the 0.9 checked below.
        Step(c.framesInBlend);
        EXPECT_TRUE(Current("Idle"));
        EXPECT_TRUE(Next("Jump"));
        EXPECT_GT(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.9f);
        EXPECT_TRUE(animator->GetAnimatorTransitionInfo(0).userCrossFade);
        Step();
        EXPECT_TRUE(Current("Jump"));
        EXPECT_FALSE(animator->IsInTransition(0));
    }
}

// The state's parameter and the animator's speed multiply: 0.5 * 2.0 = 1, so half a second
// advances the 1 s clip by 0.5. speedMultiplier reports the state's share alone.
TEST_F(AnimatorTest, StateSpeedFollowsItsParameterAndTheAnimatorSpeed) {
    PlayWalk();
    animator->SetFloat("PlaySpeed", 0.5f);
    animator->SetSpeed(2.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
    animator->SetSpeed(0.0f);
    Step(10);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// While disabled, time, position and events all stand still, but parameters can still be written
// and are acted on at the first step after enabling.
TEST_F(AnimatorTest, DisabledAnimatorFreezesAndResumesWhereItWas) {
    PlayWalk();
    StepSeconds(0.5f);
    // The footstep event lies at 0.5 s, right where this pause falls, so the count is stored and
    // compared instead of assumed.
    int steps = events->Count("OnStep(7)");
    glm::vec3 position = hero->Transform().Position();
    animator->SetEnabled(false);
    animator->SetBool("Walking", false);
    animator->SetTrigger("Attack");
    StepSeconds(1.0f);
    EXPECT_TRUE(Current("Walk"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_EQ(hero->Transform().Position(), position);
    EXPECT_EQ(events->Count("OnStep(7)"), steps);
    animator->SetEnabled(true);
    Step();
    // Walking was cleared during the pause, so Walk now starts its blend to Idle. Attack is set
    // too, but Walk has no transition that tests it.
    EXPECT_TRUE(Next("Idle"));
}

// Only CullCompletely stops time for an animator that is not seen. The other two modes go on
// playing, so their events and transitions still happen.
TEST_F(AnimatorTest, CullingModesDecideWhatAnInvisibleAnimatorStillDoes) {
    struct Case {
        AnimatorCullingMode mode;
        bool advances;
    };
    for (const Case c : {Case{AnimatorCullingMode::AlwaysAnimate, true}, Case{AnimatorCullingMode::CullUpdateTransforms, true},
                         Case{AnimatorCullingMode::CullCompletely, false}}) {
        // Puts the time back to 0, so that a time above 0 after the unseen frames proves that the
        // mode advanced.
        PlayWalk();
        animator->SetCullingMode(c.mode);
        animator->SetRendererVisible(false);
        Step(30);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.0f, c.advances) << static_cast<int>(c.mode);
        animator->SetRendererVisible(true);
        Step(30);
        EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    }
}

// In physics mode the animation moves in fixed steps of 0.02 s and not by frame time. Root motion
// uses the same clock: 50 steps at 1.5 m/s give 1.5 m.
TEST_F(AnimatorTest, PhysicsClockAdvancesInFixedSteps) {
    animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    PlayWalk();
    StepSeconds(1.0f);
    // 60 frames of 1/60 s hold 50 fixed steps of 0.02 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 50 * 0.02f, 1e-4f);
    EXPECT_NEAR(hero->Transform().Position().z, 1.5f, 1e-3f);
}

// The name lookup gives -1 for an unknown layer. The base layer refuses any weight but 1 and logs
// a warning.
TEST_F(AnimatorTest, LayersByNameWithWeightsAndAFullBaseLayer) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Lower"), -1);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.6f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.6f);
    animator->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Animator on 'Hero': the base layer always plays at full weight"));
    // A layer index out of range gives a default answer and an error in the log, not a crash.
    EXPECT_FALSE(animator->IsInTransition(5));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Animator on 'Hero': IsInTransition on layer 5, which does not exist"));
}

// Instantiate copies an animator in the middle of its state, with behaviours of its own. Rebinding
// the first one afterwards must not reach the copy.
TEST_F(AnimatorTest, RebindReturnsToDefaultsAndCopiesPlayOnTheirOwn) {
    animator->SetInteger("Vehicle", 1);
    // The first step enters GetInCar and two more play it, so the copy starts 2/60 s into the
    // clip.
    Step(3);
    ASSERT_TRUE(Current("GetInCar"));
    GameObject* copy = Instantiate(*hero);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("GetInCar"));
    EXPECT_NE(copied->GetBehaviour<RecordingBehaviour>(), animator->GetBehaviour<RecordingBehaviour>());

    auto* recording = animator->GetBehaviour<RecordingBehaviour>();
    animator->Play("Strike", 0, 0.0);
    Step();
    ASSERT_EQ(recording->calls.back(), "enter");
    // Rebind puts states and parameters back to their defaults, but first ends the running state
    // properly, so a behaviour that undoes something on exit gets its call.
    animator->Rebind();
    EXPECT_EQ(recording->calls.back(), "exit") << "the state that played has ended";
    EXPECT_TRUE(Current("Idle"));
    EXPECT_EQ(animator->GetInteger("Vehicle"), 0);
    // Together with the earlier step the copy has run 60 more frames, 62/60 s in all. That is past
    // the end of the 1 s GetIn clip, so it has moved on to SittingInCar.
    Step(59);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("SittingInCar"));
}

// Both animators use the same controller object, yet speed, time and parameters are kept per
// animator.
TEST_F(AnimatorTest, SecondAnimatorOnTheCharacterKeepsItsOwnSpeed) {
    GameObject* wings = GameObject::Create("Wings", &hero->Transform());
    auto* wingAnimator = wings->AddComponent<Animator>();
    wingAnimator->SetController(controller);
    wingAnimator->SetSpeed(3.0f);
    // Otherwise the walk's root motion would also move the wings away from their parent.
    wingAnimator->SetApplyRootMotion(false);
    PlayWalk();
    wingAnimator->SetBool("Walking", true);
    wingAnimator->Play("Walk", 0, 0.0);
    StepSeconds(0.25f);
    // After 0.25 s the hero's 1 s clip is at 0.25, and the wings' at 0.25 * 3 = 0.75.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    EXPECT_NEAR(wingAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
    EXPECT_EQ(World::Current().Module<AnimationSystem>().RegisteredCount(), 2);
}

// ---- events ----------------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerCrossingAcrossLoopWraps) {
    PlayWalk();
    StepSeconds(3.0f);
    EXPECT_EQ(events->Count("OnStep(7)"), 3);
    // One long update that spans several passes reports every crossing.
    animator->Play("Walk", 0, 0.0);
    events->calls.clear();
    // A single update of 2.6 s must find the same three crossings, so a long frame loses no
    // footsteps.
    animator->Evaluate(2.6f);
    EXPECT_EQ(events->Count("OnStep(7)"), 3);
}

// With very small steps the time creeps across the event, which would show up both a missed
// crossing and one counted twice.
TEST_F(AnimatorTest, EventsFireExactlyOnceAtATinyTimeScale) {
    Time::SetTimeScale(0.0001f);
    animator->SetBool("Walking", true);
    animator->Play("Walk", 0, 0.4999);
    int frames = 0;
    // A frame advances 0.0001 / 60 s, about 0.0000017 s, so going from 0.4999 to 0.5001 takes
    // about 120 frames. The cap ends the loop if time does not move at all.
    while (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.5001f && frames < 100000) {
        Step();
        ++frames;
    }
    Step(100);
    EXPECT_EQ(events->Count("OnStep(7)"), 1) << "after " << frames << " frames";
    Time::SetTimeScale(0.0f);
    // With the time scale at 0 no time passes, so no event may fire again.
    Step(10);
    EXPECT_EQ(events->Count("OnStep(7)"), 1);
}

// Covers string, object and float arguments in the order of their times in GetIn: 0.5, 0.75 and
// 0.9.
TEST_F(AnimatorTest, EventArgumentsReachTheReceiversByName) {
    animator->SetInteger("Vehicle", 1);
    Step();
    // Counted from the step that entered the state, so these 60 frames play the 1 s clip to its
    // end.
    StepSeconds(1.0f);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnOpenDoor(left)", "OnGrab(Hand)", "OnForce(2.50)"}));
}

// An event at time 0 fires in the same step that enters the state. Starting the clip again sends
// it again, even while an earlier pass is still playing.
TEST_F(AnimatorTest, EventAtTheStartFiresOnEnteringAndCrossFadeCanFireTwice) {
    Step();
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnSwing"}));
    StepSeconds(0.3f);
    EXPECT_EQ(events->Count("OnStrike(2)"), 1);
    // Cross-fading the clip into itself plays its start again while the first pass still plays.
    events->calls.clear();
    animator->Play("Strike", 0, 0.0);
    Step(3);
    // 0.8 of the 0.5 s clip is a 0.4 s blend, so both passes are still playing 0.3 s later. The
    // first has reached 0.35 s and the second 0.3 s, and each has passed OnStrike at 0.25 s.
    animator->CrossFade("Strike", 0.8f);
    StepSeconds(0.3f);
    EXPECT_EQ(events->Count("OnSwing"), 2);
    EXPECT_EQ(events->Count("OnStrike(2)"), 2);
}

// Both clips hold the same event at the same time, so firing both would double every footstep.
// Only the clip with the larger weight reports its events.
TEST_F(AnimatorTest, BlendTreeFiresTheEventsOfItsDominantClipOnly) {
    animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Forward", "type": "float"}],
      "clips": {"Slow": {"length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnStep", "int": 1}]},
                "Fast": {"length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnStep", "int": 2}]}},
      "layers": [{"name": "Base Layer", "defaultState": "Move", "states": [{"name": "Move", "blendTree": {
        "type": "1D", "parameter": "Forward", "children": [{"motion": "Slow", "threshold": 0}, {"motion": "Fast", "threshold": 1}]}}]}]})"),
                                                         "Tree"));
    // At 0.3 Slow has weight 0.7 and Fast 0.3, so "OnStep(1)" is sent. At 0.8 Fast leads with 0.8
    // and sends "OnStep(2)". Each second crosses the event once.
    animator->SetFloat("Forward", 0.3f);
    StepSeconds(1.0f);
    animator->SetFloat("Forward", 0.8f);
    StepSeconds(1.0f);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"OnStep(1)", "OnStep(2)"}));
}

TEST_F(AnimatorTest, BlendTreeLengthFollowsEveryChangeOfItsParameter) {
    animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Forward", "type": "float"}],
      "clips": {"Short": {"length": 1.0, "loop": true}, "Long": {"length": 3.0, "loop": true}},
      "layers": [{"name": "Base Layer", "defaultState": "Move", "states": [{"name": "Move", "blendTree": {
        "type": "1D", "parameter": "Forward", "children": [{"motion": "Short", "threshold": 0}, {"motion": "Long", "threshold": 1}]}}]}]})"),
                                                         "Tree"));
    // Asks for the state info afresh each time, with no step between, so a length left over from
    // before a write would be noticed.
    auto length = [](Animator& a) { return a.GetCurrentAnimatorStateInfo(0).length; };
    EXPECT_FLOAT_EQ(length(*animator), 1.0f);
    animator->SetFloat("Forward", 1.0f);
    EXPECT_FLOAT_EQ(length(*animator), 3.0f);
    // With a damping time of 0 the value goes straight to the target.
    animator->SetFloat("Forward", 0.5f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(length(*animator), 2.0f) << "a damped write without damping time";
    animator->SetFloat("Forward", 1.0f, 0.5f, 0.1f);
    const float damped = animator->GetFloat("Forward");
    // The damped value lies somewhere between 0.5 and 1, so the expected length is computed from
    // what the parameter now reads: 1 + (3 - 1) * damped.
    EXPECT_FLOAT_EQ(length(*animator), 1.0f + 2.0f * damped) << "a damped step";

    // Time advances by the length at the time of the step.
    animator->SetFloat("Forward", 1.0f);
    animator->Play("Move", 0, 0.0);
    StepSeconds(1.5f);
    // 1.5 s of a 3 s length is 0.5. One frame is 1/180, about 0.006, so the tolerance covers about
    // three frames.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);

    // A copy starts from the same values, then each changes on its own.
    Animator* copied = Instantiate(*hero)->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->SetFloat("Forward", 0.0f);
    EXPECT_FLOAT_EQ(length(*copied), 1.0f);
    EXPECT_FLOAT_EQ(length(*animator), 3.0f);
    animator->Rebind();
    EXPECT_FLOAT_EQ(length(*animator), 1.0f) << "back to the default value";
    copied->SetFloat("Forward", 1.0f);
    EXPECT_FLOAT_EQ(length(*copied), 3.0f);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
    // Replaces the handlers with an empty table, so the component is still there but answers to no
    // event.
    events->Methods() = MethodTable();
    animator->SetBool("Walking", true);
    animator->Play("Walk", 0, 0.4);
    // Starts at 0.4 and runs ten frames to about 0.57, which passes the event at 0.5.
    Step(10);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "AnimationEvent 'OnStep' of clip 'Walk' has no receiver on 'Hero'"));
}

// The handler runs in the middle of an update, so the animator must stop using the old
// controller's states and clips as soon as the call returns.
TEST_F(AnimatorTest, EventHandlerThatSwapsTheControllerEndsTheUpdateCleanly) {
    auto other = AnimatorController::FromJson(
        nlohmann::json::parse(R"({"layers": [{"name": "Base Layer", "defaultState": "Only", "states": [{"name": "Only"}]}]})"),
        "Other");
    // The handler keeps its own shared pointer to the new controller, so that object stays alive
    // as long as the handler does.
    events->Methods().Add("OnStep", [other](Component& self, const MessageArg&) { self.GetComponent<Animator>()->SetController(other); });
    PlayWalk();
    glm::vec3 before = hero->Transform().Position();
    Step(40);
    EXPECT_TRUE(Current("Base Layer.Only"));
    EXPECT_EQ(animator->Controller(), other);
    // The event comes after about 30 frames. Walking all 40 would give 1.5 * 40 / 60 = 1.0 m, so
    // the limit of 0.775 m shows that the motion ended with the swap.
    EXPECT_LT(hero->Transform().Position().z - before.z, 1.5f * 31 / 60) << "no root motion after the swap";
}

// Swaps its animator's controller from inside a state callback, as a reset might.
struct SwappingBehaviour : StateBehaviour {
    // Has to be set before the first step, because the enter callback passes it on without testing
    // for null.
    std::shared_ptr<const AnimatorController> replacement;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override { animator.SetController(replacement); }
};

// A swap requested inside a state callback must not pull the controller away from the step that is
// running. It counts once that step has finished.
TEST_F(AnimatorTest, StateBehaviourThatSwapsTheControllerTakesEffectAfterTheStep) {
    StateBehaviourRegistry::Register<SwappingBehaviour>("SwappingBehaviour");
    // Both layers carry the behaviour, so a single step asks for the swap twice, the second time
    // from a layer after the first request.
    auto swapping = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [
        {"name": "Base Layer", "defaultState": "Start", "states": [{"name": "Start", "behaviours": ["SwappingBehaviour"]}]},
        {"name": "Second", "defaultState": "Other", "states": [{"name": "Other", "behaviours": ["SwappingBehaviour"]}]}]})"),
                                                 "Swapping");
    animator->SetController(swapping);
    // Setting this after SetController is still in time, because the enter callback for the
    // default state comes with the first step.
    for (auto* b : animator->GetBehaviours<SwappingBehaviour>()) b->replacement = controller;
    Step();
    EXPECT_EQ(animator->Controller(), controller);
    EXPECT_TRUE(Current("Base Layer.Idle"));
    animator->SetTrigger("Attack");
    Step();
    // Shows that the new controller responds to triggers, and that its own behaviours take the
    // place of the swapping ones.
    EXPECT_TRUE(Current("Strike")) << "the swapped-in controller runs normally";
}

// ---- root motion and curves ------------------------------------------------------------------------

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacing) {
    hero->Transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
    // No transition leads into or out of TurnWalk, so only Play reaches it and it runs
    // undisturbed.
    animator->Play("TurnWalk", 0, 0.0);
    Step();
    EXPECT_NEAR(animator->Velocity().x, 1.5f, 1e-3f);
    EXPECT_NEAR(animator->Velocity().z, 0.0f, 1e-3f);
    Step(59);
    glm::vec3 p = hero->Transform().Position();
    EXPECT_GT(p.x, 0.5f) << "walks forward while turning 90 degrees a second";
    // Starts at 90 degrees and turns 90 more in the 60 frames since Play.
    EXPECT_NEAR(hero->Transform().EulerAngles().y, 180.0f, 1.0f);
    // Walked along a quarter circle of radius 1.5 / (pi / 2): ends about 0.955 m along each axis.
    EXPECT_NEAR(p.x, 0.955f, 0.02f);
    // Negative because the facing turns from +X toward -Z as the yaw grows from 90 to 180.
    EXPECT_NEAR(p.z, -0.955f, 0.02f);
}

// An enabled handler takes over the movement, a disabled one counts as absent, and without a
// handler the apply flag decides.
TEST_F(AnimatorTest, RootMotionHandlerReceivesTheDeltasAndTheEngineDoesNotMove) {
    struct Case {
        bool handler;
        bool handlerEnabled;
        bool apply;
        float expectedZ;
    };
    // One second of Walk at 1.5 m/s gives 1.5 m when the engine moves the object. The third case
    // expects 0 because the handler only records, and the fourth is back at 1.5 because the
    // handler is disabled.
    for (const Case c : {Case{false, false, true, 1.5f}, Case{false, false, false, 0.0f}, Case{true, true, true, 0.0f},
                         Case{true, false, true, 1.5f}}) {
        GameObject* walker = GameObject::Create("Walker");
        RootMotionTaker* taker = c.handler ? walker->AddComponent<RootMotionTaker>() : nullptr;
        if (taker) taker->SetEnabled(c.handlerEnabled);
        auto* a = walker->AddComponent<Animator>();
        a->SetController(controller);
        a->SetApplyRootMotion(c.apply);
        a->SetBool("Walking", true);
        a->Play("Walk", 0, 0.0);
        StepSeconds(1.0f);
        // The length is used, so the check does not depend on direction. The three flags are
        // printed to tell a failing case from the others.
        EXPECT_NEAR(glm::length(walker->Transform().Position()), c.expectedZ, 0.05f) << c.handler << c.handlerEnabled << c.apply;
        EXPECT_EQ(a->HasRootMotionHandler(), c.handler && c.handlerEnabled);
        if (taker && !c.handlerEnabled) {
            EXPECT_EQ(taker->calls, 0) << "a disabled component gets no callback";
        }
        if (taker && c.handlerEnabled) {
            // One callback for each of the 60 frames, the first included.
            EXPECT_EQ(taker->calls, 60);
            EXPECT_NEAR(glm::length(taker->moved), 1.5f, 0.01f);
            EXPECT_NEAR(glm::length(taker->lastVelocity), 1.5f, 1e-3f);
        }
        Destroy(walker);
        Step();
    }
}

// The curve rises from 0 to 1 at 0.5 s and falls back to 0 at 1 s. Between keys it is linear, so
// 0.25 s reads 0.5.
TEST_F(AnimatorTest, ClipCurveDrivesItsParameterAndFallsBackToZero) {
    Step();
    animator->SetTrigger("Jump");
    Step();
    StepSeconds(0.25f);
    EXPECT_NEAR(animator->GetFloat("JumpHeight"), 0.5f, 1e-3f);
    StepSeconds(0.25f);
    EXPECT_NEAR(animator->GetFloat("JumpHeight"), 1.0f, 1e-3f);
    // 1.1 s in total, past the end of the clip, so the state has returned to Idle. Idle has no
    // such curve, and the parameter reads exactly 0 and does not keep its last value.
    StepSeconds(0.6f);
    EXPECT_TRUE(Current("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpHeight"), 0.0f);
}

// The base layer's curve gives 1 and the upper layer's 3, at weight 0.5. The cases show how the
// upper value is mixed in, and what happens when its clip has no curve.
TEST_F(AnimatorTest, CurveParametersBlendAcrossLayersByWeightAndMode) {
    auto make = [](const char* blending) {
        return AnimatorController::FromJson(nlohmann::json::parse(std::string(R"({
          "parameters": [{"name": "H", "type": "float"}],
          "clips": {"One": {"length": 1, "loop": true, "curves": {"H": [[0, 1], [1, 1]]}},
                    "Three": {"length": 1, "loop": true, "curves": {"H": [[0, 3], [1, 3]]}},
                    "Plain": {"length": 1, "loop": true}},
          "layers": [{"name": "Base Layer", "defaultState": "A", "states": [{"name": "A", "motion": "One"}]},
                     {"name": "Upper", "blending": ")") + blending + R"(", "weight": 0.5, "defaultState": "B",
                      "states": [{"name": "B", "motion": "Three"}, {"name": "C", "motion": "Plain"}]}]})"),
                                            "Curves");
    };
    struct Case {
        const char* blending;
        const char* upperState;
        float expected;
    };
    // Override mixes by weight: 1 * 0.5 + 3 * 0.5 = 2. Additive puts the weighted value on top: 1
    // + 3 * 0.5 = 2.5. In state C the clip lacks the curve, so the base value of 1 stays and is
    // not pulled halfway to 0.
    for (const Case c : {Case{"override", "B", 2.0f}, Case{"additive", "B", 2.5f}, Case{"override", "C", 1.0f}}) {
        animator->SetController(make(c.blending));
        // Plays on layer 1 only; the base layer stays in its default state A and goes on supplying
        // the value 1.
        animator->Play(c.upperState, 1, 0.0);
        Step();
        EXPECT_NEAR(animator->GetFloat("H"), c.expected, 1e-5f) << c.blending << " " << c.upperState;
    }
}

}  // namespace
}  // namespace Engine
