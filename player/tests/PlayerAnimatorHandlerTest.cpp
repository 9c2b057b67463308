/*
 * Runs the animator handler against the shipped humanoid controller and a small wings controller
 * written inline, then checks the gun mapping table on its own. A test builds an inactive object
 * tree, activates it, drives the handler, and reads the result from the animator's parameters or
 * the state objects. Time moves only when a test steps the engine, so checks made right after a
 * setter show its immediate effect, while state changes need a step first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/classification/GunType.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/testing/EngineTest.h"
#include "player/definition/GunIKMapping.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/definition/WingsAnimationHandler.h"

namespace App::Player::Definition {
namespace {

// Both pointers describe the humanoid built last: a second build replaces the body, but without
// wings it leaves the wings pointer on the earlier humanoid.
class PlayerAnimatorHandlerTest : public Engine::EngineTest {
protected:
    // A humanoid as the templates build it: the handler on the root, the animation component on a child.
    PlayerAnimatorHandler& MakeHumanoid(bool withWings) {
        auto* root = Engine::GameObject::Create("Humanoid");
        // Kept inactive until the components are attached and the controllers set, so the handler
        // starts up with its animators already in place.
        root->SetActive(false);
        auto* model = Engine::GameObject::Create("Model", &root->Transform());
        body = model->AddComponent<Engine::Animator>();
        body->SetController(Engine::AnimatorController::Load("Animation/Humanoid"));
        if (withWings) {
            wings = Engine::GameObject::Create("Wings", &root->Transform())->AddComponent<Engine::Animator>();
            // The wings controller needs just the parameters the handler forwards and one state to
            // rest in; no animation asset is involved.
            wings->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
              "parameters": [{"name": "Fly", "type": "bool"}, {"name": "UseCar", "type": "bool"},
                             {"name": "OnGround", "type": "bool"}, {"name": "FlyY", "type": "float"},
                             {"name": "FlyUpDown", "type": "float"}],
              "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
                                                                     "Wings"));
            root->AddComponent<WingsAnimationHandler>()->SetWingsAnimator(wings);
        }
        auto* handler = root->AddComponent<PlayerAnimatorHandler>();
        root->SetActive(true);
        return *handler;
    }
    Engine::Animator* body = nullptr;
    Engine::Animator* wings = nullptr;
};

// The state list is written by hand, so a state added to the handler is covered only once it is
// added here too. The two assertions come first because the lookups below go through the body and
// its controller.
TEST_F(PlayerAnimatorHandlerTest, EveryStateOfTheContractExistsInTheHumanoidController) {
    auto& handler = MakeHumanoid(false);
    ASSERT_EQ(handler.Animator(), body);
    ASSERT_TRUE(body->Controller());
    const AnimatorState* states[] = {
        &handler.NullState(), &handler.GroundedState(), &handler.AirborneState(), &handler.FrontFlipState(),
        &handler.StandUpFromBackState(), &handler.StandUpFromBellyState(), &handler.GlideState(),
        &handler.RollFromGlideState(), &handler.FightIdleState(), &handler.PunchState(), &handler.OpenCarDoorState(),
        &handler.GetInCarState(), &handler.CloseCarDoorFromInsideState(), &handler.SittingInCarState(),
        &handler.GetOutOffCarState(), &handler.CloseCarDoorState(), &handler.ThrowOutDriverState(),
        &handler.GetOnBikeState(), &handler.SittingOnBikeState(), &handler.GetOffBikeState(),
        &handler.ThrowOutBikeDriverState(), &handler.SittingInHelicopterState(), &handler.SittingInTankState(),
        &handler.GetOnGyroboardState(), &handler.StandingOnGyroboardState(), &handler.GetOffGyroboardState(),
        &handler.ThrowOutGyroboardDriverState(), &handler.GetOnSkateboardState(), &handler.SkateboardGroundedState(),
        &handler.SkateboardPushState(), &handler.SkateboardJumpState(), &handler.SkateboardFallState(),
        &handler.SkateboardLandState(), &handler.GetOffSkateboardState(), &handler.ThrowOutSkateboardDriverState(),
        &handler.GetOnBicycleState(), &handler.SittingOnBicycleState(), &handler.GetOffBicycleState(),
        &handler.ThrowOutBicycleDriverState(), &handler.ClimbIdleState(), &handler.ClimbMoveState(),
        &handler.PullToRopeState(), &handler.PullRopeState(), &handler.FlyState(), &handler.GrenadeIdleState(),
        &handler.GrenadeThrowState()};
    // Each state is looked up in its own layer, so a state that exists under another layer still
    // fails. The hash in the message identifies the missing one.
    for (const AnimatorState* state : states)
        EXPECT_TRUE(body->HasState(state->LayerIndex(), state->Hash())) << "state hash " << state->Hash();
    // The constants are fixed layer positions, so reordering the controller's layers would break
    // them even with the names unchanged.
    EXPECT_EQ(body->GetLayerIndex("TorsoGunLayer"), PlayerAnimatorHandler::TorsoGunLayer);
    EXPECT_EQ(body->GetLayerIndex("GrenadeTorsoLayer"), PlayerAnimatorHandler::GrenadeTorsoLayer);
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(PlayerAnimatorHandlerTest, GunIsStoredAsItsNumberAndReadBackAsAGun) {
    auto& handler = MakeHumanoid(false);
    // The animator holds the gun as a float: Pistol is written as 1 and Unknown as 0, and the
    // getter turns the number back into the enum.
    handler.SetGun(GunType::Pistol);
    EXPECT_EQ(body->GetFloat("Gun"), 1.0f);
    EXPECT_EQ(handler.Gun(), GunType::Pistol);
    handler.SetGun(GunType::Unknown);
    EXPECT_EQ(body->GetFloat("Gun"), 0.0f);
}

TEST_F(PlayerAnimatorHandlerTest, OnlyTheForwardingSettersReachTheWings) {
    auto& handler = MakeHumanoid(true);
    handler.SetFly(true);
    handler.SetUseCar(true);
    // The wings receive this under another parameter and with another value: a vertical -1 arrives
    // as 1 in FlyUpDown.
    handler.SetFlyY(-1.0f);
    EXPECT_TRUE(body->GetBool("Fly"));
    EXPECT_TRUE(wings->GetBool("Fly"));
    EXPECT_TRUE(wings->GetBool("UseCar"));
    EXPECT_EQ(wings->GetFloat("FlyUpDown"), 1.0f);

    // A write straight to the body bypasses the handler, so the wings keep their old value until
    // the handler's own setter is called.
    body->SetBool("OnGround", true);  // as locomotion writes it, by name
    EXPECT_FALSE(wings->GetBool("OnGround"));
    handler.SetOnGround(true);
    EXPECT_TRUE(wings->GetBool("OnGround"));

    auto& plain = MakeHumanoid(false);  // no wings: the body alone changes
    plain.SetFly(true);
    EXPECT_TRUE(plain.Fly());
}

TEST_F(PlayerAnimatorHandlerTest, BlendsStartAtTheParameterAndMoveOnlyWhenAdvanced) {
    auto* root = Engine::GameObject::Create("Humanoid");
    root->SetActive(false);
    body = Engine::GameObject::Create("Model", &root->Transform())->AddComponent<Engine::Animator>();
    body->SetController(Engine::AnimatorController::Load("Animation/Humanoid"));
    // Written before activation, because the blend takes its starting value from the parameter
    // when the handler starts up. The usual helper activates too early for this.
    body->SetFloat("WalkTree", 0.3f);
    auto* handler = root->AddComponent<PlayerAnimatorHandler>();
    root->SetActive(true);

    EXPECT_FLOAT_EQ(handler->WalkTreeBlend().TargetValue(), 0.3f);
    EXPECT_TRUE(handler->WalkTreeBlend().Done());
    handler->WalkTreeBlend().BlendTo(1.0f);
    // The target is already 1 here, yet five frames leave the parameter at 0.3; whoever uses the
    // blend has to step it.
    Step(5);
    EXPECT_FLOAT_EQ(body->GetFloat("WalkTree"), 0.3f) << "the handler never advances its blends";
    // At 8 per second, 0.05 s moves the value by 0.4, from 0.3 to 0.7, which is still short of the
    // target of 1.
    handler->WalkTreeBlend().Step(0.05f);
    EXPECT_FLOAT_EQ(body->GetFloat("WalkTree"), 0.7f) << "eight per second";
}

TEST_F(PlayerAnimatorHandlerTest, CrossFadeFromGroundedToAirborneAndResetToGrounded) {
    auto& handler = MakeHumanoid(false);
    Step();
    ASSERT_TRUE(handler.GroundedState().Running());
    // The fade lasts 0.3 s, so one frame later it is still under way: the old state is current and
    // the new one is next.
    handler.AirborneState().RunCrossFixed(0.3f);
    Step();
    EXPECT_TRUE(handler.GroundedState().Running());
    EXPECT_TRUE(handler.AirborneState().RunningNext());

    // The reset is tried from a state entered without a fade, so it has to work from somewhere
    // other than the grounded and airborne pair.
    handler.FlyState().RunPrompt();
    Step();
    handler.ResetStates();
    Step();
    EXPECT_TRUE(handler.GroundedState().Running());
}

TEST(GunIKMappingTest, LookupTakesTheFirstRecordAndMissesWithAnEmptyRecord) {
    GunIKMappingsScriptableObject table;
    // Two records share the pistol, and only the earlier one has the flag set, which shows which
    // of them the lookup returned.
    GunIKMapping first(GunType::Pistol, nullptr);
    first.useLeftHandIKOffset = true;
    table.mappings = {GunIKMapping(GunType::Rpg, nullptr), first, GunIKMapping(GunType::Pistol, nullptr)};
    GunIKMapping found;
    ASSERT_TRUE(table.TryGetMapping(GunType::Pistol, found));
    EXPECT_TRUE(found.useLeftHandIKOffset);
    EXPECT_EQ(table.GetIndex(GunType::Pistol), 1);
    // The output still holds the pistol record from the hit above, so the checks below prove that
    // a miss overwrites it. Its all-zero rotation differs from the identity that a record built
    // without a target gets.
    EXPECT_FALSE(table.TryGetMapping(GunType::Minigun, found));
    EXPECT_EQ(found.gunType, GunType::Unknown);
    EXPECT_EQ(found.rightHandIKLocalRotation, glm::quat(0, 0, 0, 0));
    EXPECT_EQ(table.GetIndex(GunType::Minigun), -1);
    EXPECT_EQ(first.rightHandIKLocalRotation, glm::quat(1, 0, 0, 0)) << "no target: identity";
}

}  // namespace
}  // namespace App::Player::Definition
