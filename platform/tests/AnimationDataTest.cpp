/*
 * Checks how animation data is read and evaluated, from JSON text up to a running Animator. The
 * first half works on plain objects: controllers parsed from literals, blend trees, clip events,
 * root motion and damped parameters, with expected values small enough to work out by hand. The
 * second half uses the engine fixture to load assets by path, step an Animator and look at states,
 * behaviours and events. Tables of cases carry most of the checks, so a new rule is usually one
 * more row.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationDataError.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/BlendTree.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Turns a loading failure into its message. Only AnimationDataError is caught: a literal that is
// not valid JSON makes nlohmann::json::parse throw its own exception type, which leaves this
// function and fails the test.
std::string ErrorOf(const std::string& text) {
    try {
        AnimatorController::FromJson(nlohmann::json::parse(text), "Test");
    } catch (const AnimationDataError& e) {
        return e.what();
    }
    return "";
}

// A one-layer controller around the given parameters, clips and states.
std::string Controller(const std::string& parameters, const std::string& clips, const std::string& states,
                       const std::string& defaultState = "A") {
    // The arguments are pasted inside brackets that are already written here, so they hold bare
    // list items or object members without an outer pair. Passing {"name": "A"} as states gives
    // "states": [{"name": "A"}], and messages then call that state 'Base Layer.A'.
    return R"({"parameters": [)" + parameters + R"(], "clips": {)" + clips +
           R"(}, "layers": [{"name": "Base Layer", "defaultState": ")" + defaultState + R"(", "states": [)" + states +
           "]}]}";
}

TEST(AnimationDataTest, AuthoringMistakesAreReportedWithTheirPlace) {
    // The shared parameters offer one bool, one float and one trigger, so a condition can be wrong
    // for the type of its parameter and right in everything else.
    const std::string p = R"({"name": "B", "type": "bool"}, {"name": "F", "type": "float"}, {"name": "T", "type": "trigger"})";
    const std::string clip = R"("Clip": {"length": 1.0})";
    struct Case {
        std::string json;
        const char* message;
    };
    // Each row breaks one rule, and its message is searched for as a part of the full error. Rows
    // beginning with "controller 'Test'" therefore also pin the reported place, while the others
    // pin the reason alone. Several faulty clips are played by no state, which shows that clips
    // are checked even when unused. The misspelt key 'motoin' is intended: unknown keys must be
    // refused instead of ignored.
    const std::vector<Case> cases = {
        {Controller(p, clip, R"({"name": "A", "motion": "Missing"})"),
         "controller 'Test' state 'Base Layer.A': unknown clip 'Missing'"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "Nowhere", "conditions": ["B"]}]})"),
         "controller 'Test' state 'Base Layer.A' transition to 'Nowhere': no state or machine 'Nowhere' in layer 'Base Layer'"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A", "conditions": ["Q"]}]})"),
         "unknown parameter 'Q'"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A"}]})"),
         "a transition needs conditions or an exit time (it would fire on every update)"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A", "conditions": ["F"]}]})"),
         "'F' is a number: compare it with [name, op, value]"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A", "conditions": [["B", ">", 1]]}]})"),
         "'B' is a bool: test it by name"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A", "conditions": [["F", ">=", 1]]}]})"),
         "unknown comparison '>=' (use >, <, == or !=)"},
        {Controller(p, clip, R"({"name": "A", "transitions": [{"to": "A", "conditions": ["!T"]}]})"),
         "a trigger cannot be tested for being clear"},
        {Controller(p, clip, R"({"name": "A", "motoin": "Clip"})"), "unknown key 'motoin'"},
        {Controller(p, clip, R"({"name": "A"}, {"name": "A"})"), "state 'Base Layer.A' is declared twice"},
        {Controller(p, clip, R"({"name": "A.B"})"), "state names must be non-empty and without '.'"},
        {Controller(p, clip, R"({"name": "A"})", "Z"), "controller 'Test' layer 'Base Layer': no state or machine 'Z'"},
        {Controller(p + R"(, {"name": "B", "type": "int"})", clip, R"({"name": "A"})"),
         "controller 'Test' parameter 'B': declared twice"},
        {Controller(R"({"name": "X", "type": "double"})", clip, R"({"name": "A"})"),
         "type must be float, int, bool or trigger"},
        {Controller(p, R"("Clip": {"length": 0})", R"({"name": "A"})"), "clip 'Clip': length must be at least"},
        {Controller(p, R"("Clip": {"length": 1, "events": [{"time": 2, "function": "OnHit"}]})", R"({"name": "A"})"),
         "clip 'Clip': event 'OnHit' lies outside the clip"},
        {Controller(p, R"("Clip": {"length": 1, "events": [{"time": 0.5, "function": "OnHit", "int": 1, "string": "x"}]})",
                    R"({"name": "A"})"),
         "an event takes one argument at most"},
        {Controller(p, R"("Clip": {"length": 1, "curves": {"B": [[0, 0], [1, 1]]}})", R"({"name": "A", "motion": "Clip"})"),
         "clip 'Clip' drives 'B', which is not a float parameter"},
        {Controller(p, R"("Clip": {"length": 1, "curves": {"F": [[0.5, 0], [0.5, 1]]}})", R"({"name": "A"})"),
         "curve key times must increase"},
        {Controller(p, R"("Clip": {"length": 1, "rootMotion": {"velocity": [0, 0, 1], "yaw": [[0, 0], [1, 90]]}})",
                    R"({"name": "A"})"),
         "give either velocities or curves, not both"},
        {Controller(p, clip, R"({"name": "A", "blendTree": {"type": "1D", "parameter": "F", "children": [
            {"motion": "Clip", "threshold": 1}, {"motion": "Clip", "threshold": 0}]}})"),
         "thresholds must increase"},
        {Controller(p, clip, R"({"name": "A", "blendTree": {"type": "1D", "parameter": "B", "children": [
            {"motion": "Clip", "threshold": 0}]}})"),
         "blend parameter 'B' must be a float"},
        {Controller(p, clip, R"({"name": "A", "blendTree": {"type": "2D", "parameters": ["F"], "children": []}})"),
         "a 2D tree needs \"parameters\": [x, y]"},
        {Controller(p, clip, R"({"name": "A", "speedParameter": "B"})"), "the speed parameter must be a float"},
        {R"({"parameters": [], "layers": []})", "controller 'Test': a controller needs at least one layer"},
    };
    for (const auto& c : cases) {
        std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(c.message), std::string::npos) << "expected: " << c.message << "\n     got: " << error;
    }
}

TEST(AnimationDataTest, TransitionTargetsResolveNearestFirstAndMachinesToTheirDefault) {
    // The name Idle occurs twice, once directly in the layer and once inside Vehicle, so that each
    // way of naming a target can be seen to pick one or the other. Vehicle's default is itself a
    // machine, which makes resolving it take two steps.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "Outer", "states": [
          {"name": "Idle"},
          {"name": "Outer", "transitions": [{"to": "Vehicle", "conditions": ["Go"]}]}],
        "machines": [{"name": "Vehicle", "defaultState": "Inner", "states": [
            {"name": "Idle", "transitions": [{"to": "Base Layer.Idle", "conditions": ["Go"]}]},
            {"name": "Back", "transitions": [{"to": "Idle", "conditions": ["Go"]}]}],
          "machines": [{"name": "Inner", "defaultState": "Deep", "states": [{"name": "Deep"}]}]}]}]})"),
                                                   "Resolve");
    // The layer keeps the states of nested machines in one flat list, its own states first: 0 is
    // Idle, 1 is Outer, 2 is Vehicle's Idle and 3 is Back. The indices below rely on that order.
    const auto& layer = controller->Layers()[0];
    auto path = [&](int state) { return layer.states[state].fullPath; };
    EXPECT_EQ(path(layer.defaultState), "Base Layer.Outer");
    // The target Vehicle is a machine, so the destination goes on to its default Inner, again a
    // machine, and ends at that one's default state Deep.
    EXPECT_EQ(path(layer.states[1].transitions[0].destination), "Base Layer.Vehicle.Inner.Deep");
    // The full path leads out of Vehicle although the state that holds the transition is called
    // Idle too.
    EXPECT_EQ(path(layer.states[2].transitions[0].destination), "Base Layer.Idle");
    EXPECT_EQ(path(layer.states[3].transitions[0].destination), "Base Layer.Vehicle.Idle") << "a sibling wins";
    EXPECT_EQ(layer.machines, (std::vector<std::string>{"Base Layer.Vehicle", "Base Layer.Vehicle.Inner"}));
    // A short name shared by two states answers for the first one; the full path finds either.
    EXPECT_EQ(path(controller->FindState(0, AnimatorStringToHash("Idle"))), "Base Layer.Idle");
    EXPECT_EQ(path(controller->FindState(0, AnimatorStringToHash("Base Layer.Vehicle.Idle"))), "Base Layer.Vehicle.Idle");
}

TEST(AnimationDataTest, BlendTreeWeightsAreExactAtSamplesAndSumToOne) {
    auto clip = std::make_shared<const AnimationClip>("C", 1.0f, true);
    // The thresholds are unevenly spaced, so the weights must come from the gap the value lies in
    // and not from a fixed spacing.
    std::vector<BlendTree::Child> line;
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) line.push_back({clip, nullptr, t, {}});
    // A 1D tree reads one parameter, here index 0; the second index is -1, and the y value handed
    // to ChildWeights below is 0.
    BlendTree oneD(BlendTree::Type::Simple1D, 0, -1, line);
    struct Case1D {
        float x;
        std::vector<float> weights;
    };
    // Between two thresholds the weight is shared linearly: 0.75 lies halfway from 0.5 to 1, and
    // 1.5 halfway from 1 to 2, so both give two halves. Below the first threshold or above the
    // last, the end child takes the full weight, as with -1 and 9.
    for (const auto& c : std::vector<Case1D>{{-1.0f, {1, 0, 0, 0}},
                                             {0.0f, {1, 0, 0, 0}},
                                             {0.25f, {0.5f, 0.5f, 0, 0}},
                                             {0.75f, {0, 0.5f, 0.5f, 0}},
                                             {1.5f, {0, 0, 0.5f, 0.5f}},
                                             {9.0f, {0, 0, 0, 1}}}) {
        auto w = oneD.ChildWeights(c.x, 0.0f);
        for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << "x " << c.x << " child " << i;
    }

    std::vector<BlendTree::Child> plane;
    // One sample sits in the centre and four lie one unit away along the axes, like an idle pose
    // with four directions of movement.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0)})
        plane.push_back({clip, nullptr, 0.0f, p});
    BlendTree twoD(BlendTree::Type::Freeform2D, 0, 1, plane);
    // Standing exactly on a sample must give that child weight 1 and the rest 0, otherwise a pose
    // would be tinted by its neighbours.
    for (std::size_t i = 0; i < plane.size(); ++i) {
        auto w = twoD.ChildWeights(plane[i].position.x, plane[i].position.y);
        for (std::size_t j = 0; j < w.size(); ++j) EXPECT_NEAR(w[j], i == j ? 1.0f : 0.0f, 1e-5f) << i << " " << j;
    }
    // These points lie on no sample, and (2, 2) is even outside the area the samples span. There
    // the exact weights are left open, but none may be negative and together they must make 1.
    for (glm::vec2 p : {glm::vec2(0.3f, 0.4f), glm::vec2(-0.7f, -0.2f), glm::vec2(2.0f, 2.0f)}) {
        auto w = twoD.ChildWeights(p.x, p.y);
        float sum = 0.0f;
        for (float v : w) {
            EXPECT_GE(v, 0.0f);
            sum += v;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
    // Halfway between centre and forward, the two share the pose and nothing else plays.
    auto half = twoD.ChildWeights(0.0f, 0.5f);
    EXPECT_NEAR(half[0], 0.5f, 1e-5f);
    EXPECT_NEAR(half[1], 0.5f, 1e-5f);
}

TEST(AnimationDataTest, OneDimensionalTreePlaysItsNonZeroChildWeightsInOrder) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<BlendTree::Child> line;
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) {
        // Every child gets a clip object of its own, because the comparison below tells the
        // children apart by clip pointer.
        clips.push_back(std::make_shared<const AnimationClip>("C" + std::to_string(t), 1.0f, true));
        line.push_back({clips.back(), nullptr, t, {}});
    }
    BlendTree tree(BlendTree::Type::Simple1D, 0, -1, line);
    AnimatorParameters parameters({AnimatorParameter{"X", 0, AnimatorParameterType::Float}});
    const float share = 0.5f;  // the tree's own share, as a nested tree has
    // The values fall outside, on and between the thresholds, and NaN is included as well.
    // ChildWeights sets the expectation for each, so this test asks for agreement between the two
    // methods, not for particular weights.
    for (float x : {-1.0f, 0.0f, 0.2f, 0.5f, 0.75f, 1.5f, 2.0f, 9.0f, std::nanf("")}) {
        parameters.SetFloat(0, x);
        std::vector<WeightedClip> played;
        tree.Collect(parameters, share, played);
        std::vector<WeightedClip> expected;
        auto weights = tree.ChildWeights(x, 0.0f);
        // Children without weight must be absent from the result, not listed with 0. For x = 0.2
        // the first two weights are 0.6 and 0.4, so with the share of 0.5 two clips are expected
        // at about 0.3 and 0.2.
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (weights[i] * share > 0.0f) expected.push_back({clips[i].get(), weights[i] * share});
        ASSERT_EQ(played.size(), expected.size()) << "x " << x;
        for (std::size_t i = 0; i < played.size(); ++i) {
            // Clips and weights are compared exactly, without a tolerance, so Collect has to
            // arrive at the very same floats as ChildWeights times the share, and in child order.
            EXPECT_EQ(played[i].clip, expected[i].clip) << "x " << x;
            EXPECT_EQ(played[i].weight, expected[i].weight) << "x " << x;
        }
    }
}

TEST(AnimationDataTest, ClipEventsAreCollectedOncePerCrossing) {
    AnimationClip loop("Loop", 1.0f, true);
    loop.AddEvent({0.0f, "Start", {}});
    loop.AddEvent({0.5f, "Mid", {}});
    AnimationClip once("Once", 1.0f, false);
    once.AddEvent({1.0f, "End", {}});
    // A step covers the times after from up to and including to; includeFrom adds the starting
    // point itself. Times may run past the clip's length, which means further passes for a looping
    // clip.
    struct Case {
        const AnimationClip* clip;
        double from, to;
        bool includeFrom;
        std::vector<std::string> expected;
    };
    // The half-open interval is what keeps events single: a step from 0.4 to 0.5 reports Mid, and
    // the following one from 0.5 to 0.6 does not. From 0.2 to 2.7 the loop crosses 0.5, 1.0, 1.5,
    // 2.0 and 2.5, giving five events in that order. The start event belongs to each new pass,
    // hence Start at 1.0 and 2.0.
    const std::vector<Case> cases = {
        {&loop, 0.0, 0.4, true, {"Start"}},
        {&loop, 0.0, 0.4, false, {}},
        {&loop, 0.4, 0.5, false, {"Mid"}},
        {&loop, 0.5, 0.6, false, {}},
        {&loop, 0.9, 1.1, false, {"Start"}},
        {&loop, 0.2, 2.7, false, {"Mid", "Start", "Mid", "Start", "Mid"}},
        {&loop, 0.6, 0.4, false, {"Mid"}},  // playing backwards
        {&once, 0.5, 3.0, false, {"End"}},
        {&once, 1.0, 3.0, false, {}},  // held at its end: the end is not crossed again
    };
    for (const auto& c : cases) {
        std::vector<const AnimationEvent*> found;
        c.clip->CollectEvents(c.from, c.to, c.includeFrom, found);
        std::vector<std::string> names;
        for (auto* e : found) names.push_back(e->functionName);
        EXPECT_EQ(names, c.expected) << c.clip->Name() << " " << c.from << ".." << c.to;
    }
}

TEST(AnimationDataTest, RootMotionCurvesKeepTravellingAcrossLoops) {
    // The z curve is deliberately uneven, 0.5 in the first second and 2.5 in the second, so taking
    // the average speed of the clip would give wrong distances.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 2.0, "loop": true, "rootMotion": {
        "position": {"z": [[0, 0], [1, 0.5], [2, 3]]}, "yaw": [[0, 0], [2, 90]]}})"),
                                        "Curved");
    // The arguments are the start and end time, the clip's length and whether it loops.
    const RootMotion& m = clip.Motion();
    EXPECT_NEAR(m.Displacement(0.0, 1.0, 2.0f, true).z, 0.5f, 1e-5f);
    EXPECT_NEAR(m.Displacement(1.0, 3.0, 2.0f, true).z, 3.0f, 1e-5f) << "2.5 to the end, then 0.5 into the next pass";
    // Six seconds are three full passes of 3 each, so the distance adds up instead of jumping back
    // at every loop.
    EXPECT_NEAR(m.Displacement(0.0, 6.0, 2.0f, true).z, 9.0f, 1e-5f);
    // The yaw rises by 45 degrees per second, and four seconds starting in mid-pass make 180.
    EXPECT_NEAR(m.Rotation(1.0, 5.0, 2.0f, true).y, 180.0f, 1e-4f);
    // The end time 5 is held at the clip's length of 2, which leaves the way from 0.5 to 3.
    EXPECT_NEAR(m.Displacement(1.0, 5.0, 2.0f, false).z, 2.5f, 1e-5f) << "without looping it stops at the end";

    auto constant = RootMotion::Constant({0, 0, 2}, {0, 30, 0});
    // The clip ends at 1.0, so half a second at speed 2 counts.
    EXPECT_NEAR(constant.Displacement(0.5, 1.5, 1.0f, false).z, 1.0f, 1e-5f) << "only half of it lies inside the clip";
}

TEST(AnimationDataTest, DampedParameterIsStableForLongSteps) {
    std::vector<AnimatorParameter> definitions(1);
    AnimatorParameters parameters(definitions);
    // The steps are 5 to 100 times the damping time of 0.1. Moving by dt / damping of the
    // remaining distance would land at 5 for the shortest of them, so the result has to be kept
    // between the old value and the target.
    for (float dt : {0.5f, 2.0f, 10.0f}) {
        // The value is put back so that each step length starts from the same distance.
        parameters.SetFloat(0, 0.0f);
        parameters.DampFloat(0, 1.0f, 0.1f, dt);
        EXPECT_GE(parameters.Float(0), 0.0f);
        EXPECT_LE(parameters.Float(0), 1.0f) << dt;
    }
    // A damping time of 0 must not end up as a division.
    parameters.DampFloat(0, -3.0f, 0.0f, 0.016f);
    EXPECT_FLOAT_EQ(parameters.Float(0), -3.0f) << "no damping time: set at once";
}

// Adds nothing to EngineTest; the tests under this name need its log capture and time stepping,
// unlike the plain tests above.
class AnimationAssetTest : public EngineTest {};

TEST_F(AnimationAssetTest, MissingOrBrokenAssetsAreLoggedAndGiveNothing) {
    EXPECT_EQ(AnimatorController::Load("Animation/NoSuchController"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Animator controller 'Animation/NoSuchController' not found"));
    // A path that climbs out with ".." gives nothing, just like a name that does not exist.
    EXPECT_EQ(Avatar::Load("../outside"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Animation/NoSuchClip"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Animation clip 'Animation/NoSuchClip' not found"));
    // The same asset is shared, not loaded twice.
    EXPECT_EQ(AnimatorController::Load("Animation/Humanoid"), AnimatorController::Load("Animation/Humanoid"));
}

// Stands in for the dog's attack behaviour: keeps what the controller data gives it and counts entries.
struct AttackProbe : StateBehaviour {
    // The value -1 marks a delay that was not supplied: it stands before Configure has run and
    // also when the fields lack the key.
    float attackTime = -1.0f;
    int entered = 0, exited = 0;
    void Configure(const nlohmann::json& fields) override { attackTime = fields.value("attackTime", -1.0f); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++entered; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exited; }
};

TEST_F(AnimationAssetTest, DogAttackStateCarriesItsBehaviourWithTheAuthoredDelay) {
    // The probe is registered under the behaviour's name before the controller is set, so that the
    // animator creates this type for the state and GetBehaviour finds it.
    StateBehaviourRegistry::Register<AttackProbe>("DogAttackBehaviour");
    GameObject* dog = GameObject::Create("Dog");
    auto* animator = dog->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("Animation/Dog"));
    auto* probe = animator->GetBehaviour<AttackProbe>();
    // The pointer is used from here on, so a missing behaviour has to end the test.
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->attackTime, 0.11f);
    animator->SetBool("Attack", true);  // raised for one frame, as the dog's controller does
    Step();
    animator->SetBool("Attack", false);
    // A second step with the bool already lowered shows that the attack goes on by itself and is
    // not entered again.
    Step();
    EXPECT_EQ(probe->entered, 1);
    // One second is enough for the attack to run out and return to Locomotion without any further
    // parameter.
    StepSeconds(1.0f);
    EXPECT_EQ(probe->exited, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Locomotion"));
    animator->SetBool("IsDead", true);
    Step();
    // After a single step the change to Dead is still fading, so the state is found as the next
    // one and not yet as the current one.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Dead"));
}

TEST_F(AnimationAssetTest, SkateboardBoardStatesAndSoundEvents) {
    GameObject* board = GameObject::Create("Board");
    std::vector<std::string> sounds;
    auto* animator = board->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("Animation/Skateboard"));
    for (const char* s : {"Base Layer.Grounded", "Base Layer.GetOn", "Base Layer.Jump", "Base Layer.Fall", "Base Layer.Land"})
        EXPECT_TRUE(animator->HasState(0, s)) << s;
    for (const char* p : {"InAir", "Start", "Push", "Direction"}) EXPECT_TRUE(animator->HasParameter(p)) << p;
    // Clip events reach the game as method calls by name on the animator's object; these two
    // handlers write down which ones arrive and in what order.
    animator->Methods().Add("OnJump", [&](Component&, const MessageArg&) { sounds.push_back("jump"); });
    animator->Methods().Add("OnLand", [&](Component&, const MessageArg&) { sounds.push_back("land"); });
    // One step lets the board settle in its starting state before the parameter changes.
    Step();
    animator->SetBool("InAir", true);
    // Within this second the board passes through the jump and arrives in Fall, and after the bool
    // is cleared it goes through landing back to Grounded. Each sound must come once, though many
    // steps pass in between.
    StepSeconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Fall"));
    animator->SetBool("InAir", false);
    StepSeconds(1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Grounded"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"jump", "land"}));
}

}  // namespace
}  // namespace Engine
