/*
 * Drives fight moves against a small animator machine and checks how the handler follows them.
 * Run() starts a move, and UpdateStates() then has to be called after each animator step to notice
 * state changes, report them through OnAnimationChange and drop the move once the machine has been
 * left. Further tests check the ragdoll rules, the shipped definitions against the humanoid's
 * animator, and the simulator that switches an idle body off.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "combat/fight/AnimationSimulator.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/FightMovementHandler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/testing/EngineTest.h"

namespace App::Combat {
namespace {

// A fight machine with a three-state combo that chains on "Combo", leaving to Grounded.
const char* const controllerJson = R"({
  "parameters": [{"name": "Combo", "type": "bool"}],
  "clips": {"Idle": {"length": 1.0, "loop": true}, "Hit": {"length": 0.5}},
  "layers": [{"name": "Base Layer", "defaultState": "Grounded",
    "states": [{"name": "Grounded", "motion": "Idle"}, {"name": "tpose"}],
    "machines": [{"name": "AdvancedFightMachine", "defaultState": "A", "states": [
      {"name": "A", "motion": "Hit", "transitions": [{"to": "B", "conditions": ["Combo"], "exitTime": 0.6, "duration": 0.1},
                                                     {"to": "Base Layer.Grounded", "exitTime": 1.0, "duration": 0.1}]},
      {"name": "B", "motion": "Hit", "transitions": [{"to": "C", "conditions": ["Combo"], "exitTime": 0.6, "duration": 0.1},
                                                     {"to": "Base Layer.Grounded", "exitTime": 1.0, "duration": 0.1}]},
      {"name": "C", "motion": "Hit", "transitions": [{"to": "Base Layer.Grounded", "exitTime": 1.0, "duration": 0.1}]}]}]}]
})";

class FightMovementHandlerTest : public Engine::EngineTest {
protected:
    FightMovementHandlerTest() {
        auto* fighter = Engine::GameObject::Create("Fighter");
        animator = fighter->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(controllerJson), "Fight"));
        health = fighter->AddComponent<Health>();
        handler = std::make_unique<FightMovementHandler>(animator, health);
        // The three animations are named after the machine's states and listed in the order in
        // which "Combo" chains them.
        combo.tid = "combo";
        combo.animations = {AnimationDefinition{0, "A"}, AnimationDefinition{0, "B"}, AnimationDefinition{0, "C"}};
        for (auto& a : combo.animations) a.maxRemainExitTime = 0.05f;
        handler->OnAnimationChange.Add([this](AnimationDefinition*, AnimationDefinition* now) {
            // The handler reports the end of a move with a null animation, which is recorded as
            // "none".
            changes.push_back(now ? now->name : "none");
        });
        Step();
    }
    Engine::Animator* animator;
    Health* health;
    std::unique_ptr<FightMovementHandler> handler;
    // The handler keeps the address of a move and hands it back from LastDefinition(), so a move
    // must outlive its run.
    FightMovementDefinition combo;
    std::vector<std::string> changes;

    // The animator advances first and the handler reads it afterwards. Once the move has ended,
    // the handler is no longer updated.
    void Frame() {
        Step();
        if (handler->Definition()) handler->UpdateStates();
    }
};

TEST_F(FightMovementHandlerTest, ComboIsFollowedStateByStateUntilItLeavesTheMachine) {
    // Set before the start, so that A and B find the condition met when they reach their exit
    // time.
    animator->SetBool("Combo", true);
    ASSERT_TRUE(handler->Run(combo));
    handler->UpdateStates();
    EXPECT_EQ(handler->RemainingAnimationTime(), 999.0f) << "nothing is read in the frame of the start";
    EXPECT_FALSE(handler->MustExit());

    // With a clip of 0.5 s and an exit time of 0.6, a state hands over after about 0.3 s, or 18
    // frames. Two such changes take about 36 frames, which fits in the 40 allowed.
    for (int i = 0; i < 40 && handler->AnimationDefinition() && handler->AnimationDefinition()->name != "C"; ++i) Frame();
    ASSERT_TRUE(handler->Definition());
    // Cleared only now: without "Combo", A or B would leave for Grounded and C would be missing
    // from the recorded changes.
    animator->SetBool("Combo", false);
    for (int i = 0; i < 120 && handler->Definition(); ++i) Frame();
    EXPECT_EQ(handler->Definition(), nullptr);
    EXPECT_EQ(handler->LastDefinition(), &combo);
    // Each state appears once, although the handler was updated many times while it played.
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "B", "C", "none"}));
}

TEST_F(FightMovementHandlerTest, MoveKeepsRunningWhileBlendingOutOfItsLastState) {
    FightMovementDefinition single;
    single.tid = "single";
    // C has a single transition, the one to Grounded, so this move can only blend out of the
    // machine.
    single.animations = {AnimationDefinition{0, "C"}};
    handler->Run(single);
    bool sawBlendOut = false;
    for (int i = 0; i < 120 && handler->Definition(); ++i) {
        Frame();
        // All three conditions must hold in the same frame: the move is still held, a blend is
        // under way, and its target lies outside the fight machine. A handler that dropped the
        // move when the blend began would never meet them.
        if (handler->Definition() && handler->IsInTransition() &&
            animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Grounded"))
            sawBlendOut = true;
    }
    EXPECT_TRUE(sawBlendOut) << "still running while the machine blends toward a foreign state";
    EXPECT_EQ(handler->Definition(), nullptr);
}

TEST_F(FightMovementHandlerTest, RagdollRulesAndRefusedMoves) {
    FightMovementDefinition plain;
    plain.tid = "plain";
    plain.animations = {AnimationDefinition{0, "A"}};
    EXPECT_FALSE(handler->WillRagdollize(&plain));
    plain.alwaysRagdollize = true;
    EXPECT_TRUE(handler->WillRagdollize(&plain));
    // The flag is taken back so that the death alone accounts for the next result.
    plain.alwaysRagdollize = false;
    health->Kill(DamageTypes::Punch);
    EXPECT_TRUE(handler->WillRagdollize(&plain)) << "a dead character always ends in a ragdoll";

    FightMovementDefinition empty;
    empty.tid = "empty";
    // Makes the list empty whatever a new definition starts with.
    empty.animations.clear();
    EXPECT_FALSE(handler->Run(empty));
    // A refused move leaves nothing behind, so the caller can tell by the result of Run() alone
    // that no move is running.
    EXPECT_EQ(handler->Definition(), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Fight movement 'empty' has no animations and cannot run."));
}

TEST_F(FightMovementHandlerTest, DefinitionsAssetLoadsAndRefusesMovesWithoutAnimations) {
    auto asset = FightMovementDefinitions::Load();
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->definitions.empty());
    EXPECT_EQ(asset->hitDefinitions.size(), 18u);
    auto humanoid = Engine::AnimatorController::Load("Animation/Humanoid");
    auto* body = Engine::GameObject::Create("Humanoid")->AddComponent<Engine::Animator>();
    body->SetController(humanoid);
    // Checks the animation names in all four lists against layer 0 of the humanoid's controller.
    // The check does not stop at the first missing state, so one run names every move that needs
    // attention.
    for (auto* list : {&asset->definitions, &asset->grabDefinitions, &asset->hitDefinitions, &asset->customHitDefinitions})
        for (auto& move : *list)
            for (auto& animation : move.animations)
                EXPECT_TRUE(body->HasState(0, animation.Hash())) << move.tid << ": " << animation.name;
    // An unknown name gives null and a logged error, so callers have to check the result before
    // they use it.
    EXPECT_EQ(FightMovementDefinitions::Find(asset->definitions, "no such move"), nullptr);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Fight movement 'no such move' was not found."));
}

TEST_F(FightMovementHandlerTest, SimulatorSwitchesABodyOffTwoFramesAfterItStops) {
    auto* simulator = Engine::GameObject::Create("Simulator");
    // The object stays inactive until its animator is assigned, so the component does not become
    // active without one.
    simulator->SetActive(false);
    auto* sim = simulator->AddComponent<AnimationSimulator>();
    auto* body = Engine::GameObject::Create("SimBody");
    auto* simAnimator = body->AddComponent<Engine::Animator>();
    // Sharing the fighter's controller makes the hash of "A", used below, a state that this
    // animator knows.
    simAnimator->SetController(animator->Controller());
    sim->animator = simAnimator;
    simulator->SetActive(true);
    // The body must still be on after the first frame and off after the second, which pins the
    // delay to exactly two frames.
    Step();
    EXPECT_TRUE(body->ActiveSelf());
    Step();
    EXPECT_FALSE(body->ActiveSelf());
    sim->RunSimulation(combo.animations[0].Hash());
    // No frame passes in between, so RunSimulation() itself has to switch the body on again.
    EXPECT_TRUE(body->ActiveSelf());
    // Three frames are more than the two after which an idle body goes off, yet only 0.05 s of the
    // 0.5 s clip, so the simulation is still running.
    Step(3);
    EXPECT_TRUE(body->ActiveSelf()) << "a running simulation is not switched off";
}

}  // namespace
}  // namespace App::Combat
