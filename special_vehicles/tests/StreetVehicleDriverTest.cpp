/*
 * Checks how riders board, ride and leave street vehicles, and how one rider throws off another.
 * StartBoarding places the player and starts a driver; the tests then step until an animation
 * state or the seat is reached, since boarding is spread over many frames, and compare positions
 * with the handle triggers or the sit point. AI riders skip the walk through RunDirectlySitting.
 * Looping tests that leave the player seated call ResetStates and wait, so that he is free to
 * board the next vehicle.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/GyroboardDriver.h"
#include "special_vehicles/SkateboardDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "special_vehicles/tests/fixtures/FixtureStreetVehicle.h"
#include "vehicles/DoorReservator.h"
#include "vehicles/VehicleComponents.h"

namespace App::SpecialVehicles {
namespace {

using Handler = Player::Definition::PlayerAnimatorHandler;
using Engine::AvatarIKGoal;
using Testing::MakeStreetVehicle;

// The player on flat ground beside a street vehicle of the kind asked for.
class StreetVehicleDriverTest : public Testing::PlayerTestScene {
protected:
    StreetVehicleDriverTest() { player = SpawnPlayer(); }

    // The player steps into the trigger `offset` from the vehicle and asks the driver to get on.
    void StartBoarding(Vehicles::AbstractVehicleDriver& driver, const Vehicles::VehicleComponents& vehicle,
                       const glm::vec3& offset, bool onlyThrowOut = false) {
        // The player is moved in one jump and then stepped for 0.3 seconds, so the vehicle's
        // trigger can register him before the driver is told to run. Calling Run straight after
        // the move would leave no time for that.
        player->Transform().SetPosition(vehicle.Transform().Position() + offset);
        StepSeconds(0.3f);
        driver.Run(onlyThrowOut, false, false);
        ASSERT_TRUE(driver.Running()) << "the entry did not start";
    }
    // Both accessors dereference the component without a check, so they need a spawned player that
    // has it.
    Handler& Rider() const { return *player->GetComponent<Handler>(); }
    Engine::Animator& Body() const { return *player->GetComponent<Engine::Animator>(); }

    Engine::GameObject* player = nullptr;
};

TEST_F(StreetVehicleDriverTest, TheRiderWalksToTheHandleGetsOnRidesAndGetsOffBesideTheHandle) {
    Vehicles::VehicleComponents* bicycle = MakeStreetVehicle(VehicleType::Bicycle, {0.0f, 0.0f, 3.0f});
    StreetVehicleModesHelper& modes = *bicycle->streetVehicleModesHelper;
    auto* driver = player->GetComponent<BicycleDriver>();
    StartBoarding(*driver, *bicycle, {-0.9f, 0.0f, 0.4f});

    // From the walk to the seat, longer than its one-second hold, the bicycle is kept standing.
    bool fell = false;
    // Remembers a fall seen at any polled step, even if the bicycle is upright again later. It
    // returns true in every case so that it can stand in front of each wait condition without
    // changing it; the verdict comes once, after the rider is seated.
    const auto standing = [&] {
        fell = fell || modes.Mode() == StreetVehicleMode::Free;
        return true;
    };
    ASSERT_TRUE(StepUntil([&] { return standing() && Rider().GetOnBicycleState().Running(); }, 3.0f));
    EXPECT_LT(glm::distance(player->Transform().Position(), bicycle->handleTrigger->Position()), 0.01f)
        << "the get-on starts at the handle";
    // Starting the get-on animation is not yet sitting: the driver reports the seat only at the
    // end of this phase.
    EXPECT_FALSE(driver->SittingInVehicle());

    // The bicycle rider is lifted onto the saddle only after 40 % of the get-on state.
    StepUntil([&] { return standing() && Body().GetCurrentAnimatorStateInfo(0).normalizedTime > 0.35f; }, 2.0f);
    // Sampled just past 35 % of the state, shortly before the lift may begin, so a lift that
    // starts too early shows up as a distance from the handle.
    EXPECT_LT(glm::distance(player->Transform().Position(), bicycle->handleTrigger->Position()), 0.01f);
    ASSERT_TRUE(StepUntil([&] { return standing() && driver->SittingInVehicle(); }, 3.0f)) << "never seated";
    EXPECT_FALSE(fell);
    // One more frame is needed after the driver first reports sitting, for the rider to be placed
    // on the seat and the vehicle to be handed over.
    Step();
    EXPECT_LT(glm::distance(player->Transform().Position(), bicycle->sitPoint->Position()), 0.01f);
    EXPECT_EQ(bicycle->driver.Get(), &player->Transform());
    EXPECT_EQ(modes.Mode(), StreetVehicleMode::Player);
    EXPECT_FALSE(bicycle->doorReservator->Reserved()) << "the reservation ends once seated";

    // Stop only starts the way out. The driver keeps running through the get-off animation, and
    // the hub, the mode and the player's parent are checked once it has finished.
    driver->Stop();
    ASSERT_TRUE(StepUntil([&] { return Rider().GetOffBicycleState().Running(); }, 1.0f)) << "no get-off";
    EXPECT_TRUE(driver->Running()) << "released only once the get-off has played";
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 3.0f));
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(bicycle->driver.Get(), nullptr);
    EXPECT_EQ(modes.Mode(), StreetVehicleMode::EmptyStanding);
    // The tolerance is wider than the 0.01 used at boarding, because here the animation has
    // carried the rider back to the handle.
    EXPECT_LT(glm::distance(player->Transform().Position(), bicycle->handleTrigger->Position()), 0.05f)
        << "stepped off beside the handle";
}

TEST_F(StreetVehicleDriverTest, ABicycleLyingOnItsSideIsStoodUpAndEnteredFromTheNearerSide) {
    Vehicles::VehicleComponents* bicycle = MakeStreetVehicle(VehicleType::Bicycle, {0.0f, 0.0f, 3.0f});
    StreetVehicleModesHelper& modes = *bicycle->streetVehicleModesHelper;
    // Lying on its right side: its left handle trigger is the one on top, reaching out where the saddle
    // points. Stood up, the right handle is nearer to where the rider touched it.
    bicycle->Transform().SetRotation(Engine::Mathf::Euler(0.0f, 0.0f, 90.0f));
    // Which way 90 degrees tips the bicycle relative to its handle is not assumed: if the left
    // handle ended up below the ground, the opposite turn is the wanted one.
    if (bicycle->handleTrigger->Position().y < 0.0f)
        bicycle->Transform().SetRotation(Engine::Mathf::Euler(0.0f, 0.0f, -90.0f));
    // Marks the bicycle as fallen, so that boarding has to stand it up first.
    modes.SetFreeState();
    Step();
    // A point one unit along the handle's own up axis, taken relative to the bicycle and flattened
    // to the ground, because StartBoarding expects an offset the player can stand at.
    glm::vec3 touch = bicycle->handleTrigger->TransformPoint({0.0f, 1.0f, 0.0f}) - bicycle->Transform().Position();
    touch.y = 0.0f;
    // Guards the setup: the upright bicycle has its right side toward +x, so unless the touch lies
    // clearly on that side the expectation of the right handle would be meaningless.
    ASSERT_GT(touch.x, 0.5f);
    auto* driver = player->GetComponent<BicycleDriver>();
    StartBoarding(*driver, *bicycle, touch);
    // No step follows Run inside StartBoarding, so the bicycle must be standing as soon as the
    // entry starts, before the rider walks.
    EXPECT_EQ(modes.Mode(), StreetVehicleMode::EmptyStanding);
    // The dot product is the cosine of the tilt, so a tolerance of 1e-4 allows less than one
    // degree.
    EXPECT_NEAR(glm::dot(bicycle->Transform().Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f) << "stood up";
    EXPECT_TRUE(Rider().MirrorGetInVehicle()) << "the right handle is nearer";
    ASSERT_TRUE(StepUntil([&] { return Rider().GetOnBicycleState().Running(); }, 3.0f));
    EXPECT_LT(glm::distance(player->Transform().Position(), bicycle->rightHandleTrigger->Position()), 0.01f);
}

TEST_F(StreetVehicleDriverTest, SeatedHandsHoldTheGripsAndFeetRideThePedals) {
    // The gyroboard appears twice to show that hands follow the grips and not the vehicle type:
    // without grips they stay with the animation. Its riders' feet are not placed in either case.
    const struct {
        VehicleType type;
        bool grips;
        bool handsPlaced;
        bool feetPlaced;
    } cases[] = {
        {VehicleType::Bicycle, true, true, true},
        {VehicleType::Gyroboard, true, true, false},
        {VehicleType::Gyroboard, false, false, false},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        // Packs the type and the grips into one number, so that the two gyroboard cases can be
        // told apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.grips);
        // x grows before it is used, which puts the vehicles at 10, 20 and 30. Earlier ones stay
        // in the scene, and the spacing keeps the player out of their reach.
        Vehicles::VehicleComponents* vehicle = MakeStreetVehicle(c.type, {x += 10.0f, 0.0f, 3.0f}, c.grips);
        Vehicles::AbstractVehicleDriver* driver = player->GetComponent<BicycleDriver>();
        if (c.type == VehicleType::Gyroboard) driver = player->GetComponent<GyroboardDriver>();
        StartBoarding(*driver, *vehicle, {-0.9f, 0.0f, 0.1f});
        ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 6.0f));
        Step();
        const Engine::Animator& body = Body();
        // The grip is dereferenced only where hands are placed, so a vehicle built without grips
        // may leave it empty.
        for (const auto& [goal, grip] : {std::pair{AvatarIKGoal::LeftHand, vehicle->leftHandle.Get()},
                                         std::pair{AvatarIKGoal::RightHand, vehicle->rightHandle.Get()}}) {
            EXPECT_EQ(body.GetIKPositionWeight(goal), c.handsPlaced ? 1.0f : 0.0f);
            EXPECT_EQ(body.GetIKRotationWeight(goal), c.handsPlaced ? 1.0f : 0.0f);
            if (c.handsPlaced) {
                EXPECT_LT(glm::distance(body.GetIKPosition(goal), grip->Position()), 1e-4f);
            }
        }
        for (const auto& [goal, pedal] : {std::pair{AvatarIKGoal::LeftFoot, vehicle->leftPedal.Get()},
                                          std::pair{AvatarIKGoal::RightFoot, vehicle->rightPedal.Get()}}) {
            EXPECT_EQ(body.GetIKPositionWeight(goal), c.feetPlaced ? 1.0f : 0.0f);
            EXPECT_EQ(body.GetIKRotationWeight(goal), 0.0f) << "feet keep their own turn";
            // Read before the check on feetPlaced, so the fixture has to supply both pedals for
            // the gyroboard as well. The goal lies above the pedal by the driver's constant, since
            // it positions the foot and not the sole.
            const glm::vec3 onPedal = pedal->Position() + glm::vec3(0.0f, BicycleDriver::FootAbovePedal, 0.0f);
            if (c.feetPlaced) {
                EXPECT_LT(glm::distance(body.GetIKPosition(goal), onPedal), 1e-4f);
            }
        }
        driver->ResetStates();
        StepSeconds(1.5f);  // back on his feet
    }
}

// Someone who only came to throw the rider off leaves once the throw has begun and never mounts.
TEST_F(StreetVehicleDriverTest, EnteringARiddenBicycleThrowsItsRiderOffFirst) {
    // The pass that mounts runs first. Each pass has its own bicycle, 10 apart, so the one left
    // over from the first cannot be boarded in the second.
    for (const bool onlyThrowOut : {false, true}) {
        SCOPED_TRACE(onlyThrowOut);
        Vehicles::VehicleComponents* bicycle =
            MakeStreetVehicle(VehicleType::Bicycle, {onlyThrowOut ? 10.0f : 0.0f, 0.0f, 3.0f});
        Engine::GameObject* cyclist = Engine::Instantiate(Testing::TestHumanoid(), bicycle->Transform().Position());
        auto* cyclistDriver = cyclist->AddComponent<BicycleDriver>();
        Step();
        cyclistDriver->RunDirectlySitting(*bicycle);
        bicycle->streetVehicleModesHelper->SetAIState();
        Step();
        ASSERT_EQ(bicycle->driver.Get(), &cyclist->Transform());

        auto* driver = player->GetComponent<BicycleDriver>();
        StartBoarding(*driver, *bicycle, {-0.9f, 0.0f, 0.1f}, onlyThrowOut);
        // Starting the entry must leave the cyclist in place; he goes only during the throw-out
        // state, which the next two waits check in that order.
        EXPECT_EQ(bicycle->driver.Get(), &cyclist->Transform()) << "not thrown off before the throw-out plays";
        ASSERT_TRUE(StepUntil([&] { return Rider().ThrowOutBicycleDriverState().Running(); }, 3.0f));
        // Asks whether the cyclist is gone and not whether the seat is empty, so the wait also
        // ends if the player has already taken over.
        ASSERT_TRUE(StepUntil([&] { return bicycle->driver.Get() != &cyclist->Transform(); }, 3.0f));
        EXPECT_TRUE(cyclist->GetComponent<Player::RagdollHelper>()->Ragdolled());
        if (onlyThrowOut) {
            EXPECT_TRUE(StepUntil([&] { return !driver->Running(); }, 4.0f)) << "he leaves";
            // The driver has stopped by now; the extra two seconds give a late mount the chance to
            // show itself.
            StepSeconds(2.0f);
            EXPECT_EQ(bicycle->driver.Get(), nullptr) << "and never mounts";
            EXPECT_EQ(player->Transform().Parent(), nullptr);
        } else {
            EXPECT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 4.0f)) << "then he gets on himself";
            Step();  // the seated frame hands the bicycle over
            EXPECT_EQ(bicycle->driver.Get(), &player->Transform());
            driver->ResetStates();
            StepSeconds(2.0f);  // back on his feet
        }
    }
}

TEST_F(StreetVehicleDriverTest, TheSkateboardRidersAnimationLiftsTheSeatAndAnAIRiderFacesForward) {
    Vehicles::VehicleComponents* board = MakeStreetVehicle(VehicleType::Skateboard, {0.0f, 0.0f, 3.0f});
    Engine::GameObject* skater = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 3.0f});
    auto* skaterDriver = skater->AddComponent<SkateboardDriver>();
    auto* skaterAnimation = skater->GetComponent<Handler>();
    // Forced to the opposite sign first, so the 1 read after one step cannot be the value just
    // written.
    skaterAnimation->SkaterDirection().ForceValue(-1.0f);
    Step();
    EXPECT_FLOAT_EQ(skater->GetComponent<Engine::Animator>()->GetFloat("SkaterDirection"), 1.0f);

    skaterDriver->RunDirectlySitting(*board);
    board->streetVehicleModesHelper->SetAIState();
    Step();
    ASSERT_TRUE(skaterDriver->SittingInVehicle()) << "the grounded state is a riding state";
    // The resting height of the seat, against which the dip and the return below are measured.
    EXPECT_NEAR(board->sitPoint->LocalPosition().y, 0.0f, 1e-4f);
    // A push dips the rider on the deck and brings him back up.
    skaterAnimation->TriggerSkaterPush();
    // Starts at the resting height, so only movement below it is recorded.
    float lowest = 0.0f;
    // The push is followed in two waits, until its state starts and until it ends. Both sample the
    // seat, so a dip that begins while the animation is still blending in is not missed.
    StepUntil([&] {
        lowest = std::min(lowest, board->sitPoint->LocalPosition().y);
        return skaterAnimation->SkateboardPushState().Running();
    }, 1.0f);
    EXPECT_TRUE(StepUntil([&] {
        lowest = std::min(lowest, board->sitPoint->LocalPosition().y);
        return !skaterAnimation->SkateboardPushState().Running();
    }, 2.0f));
    EXPECT_TRUE(skaterDriver->SittingInVehicle()) << "pushing is riding";
    // Without a real dip the return to the deck checked next would prove nothing, as the seat
    // would never have moved.
    EXPECT_LT(lowest, -0.05f) << "the push's dip";
    // The seat may still be settling when the push state ends, hence the ten extra steps and a
    // tolerance wider than the 1e-4 used before the push.
    Step(10);
    EXPECT_NEAR(board->sitPoint->LocalPosition().y, 0.0f, 0.01f) << "back up on the deck";
}

}  // namespace
}  // namespace App::SpecialVehicles
