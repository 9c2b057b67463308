/*
 * Plays whole rides on a motorbike with real frames: the player walks up, gets on, rides and gets
 * off, an AI rider is seated directly, and the player throws such a rider off. Control passes
 * through the bike's hub, whose driver, mode and door reservation are checked together with the
 * rider's animator states, the shown screen and the camera mode. Waits are bounded by StepUntil,
 * so a phase that never comes fails its test and does not hang it. The crash test differs: it
 * calls the crasher by hand with made-up contacts and runs no frames between the hit and the
 * checks.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/input/ControlMode.h"
#include "foundation/input/InputUtils.h"
#include "gui/BasicPanel.h"
#include "gui/PanelsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "player/RagdollHelper.h"
#include "player/camera/TramonCamera.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "special_vehicles/BikeDriver.h"
#include "special_vehicles/tests/fixtures/FixtureMotorbike.h"

namespace App::SpecialVehicles {
namespace {

// The player at the origin on flat ground with the follow camera and the game and vehicle screens, and a
// motorbike whose handle is where he stands.
class MotorbikeRiderTest : public Testing::PlayerTestScene {
protected:
    MotorbikeRiderTest() {
        // The ride is steered by the W, S and F keys, so the input has to be read in keyboard
        // mode.
        InputUtils::SetControlMode(ControlMode::keyboard);
        BuildScreens();
        player = SpawnPlayer();
        driver = player->GetComponent<BikeDriver>();
        states = player->GetComponent<Player::Definition::PlayerAnimatorHandler>();
        // The handle, 0.8 m left of the bike, a step from the player.
        bike = Testing::MakeFixtureMotorbike(player->Transform().Position() + glm::vec3(1.1f, 0.0f, 0.2f));
        hub = bike.hub;
        // Without this wait Run could be called before the sensor has noticed the bike, and the
        // player would have nothing to board.
        StepSeconds(0.5f);  // the bike settles and the handle sensor marks it
    }

    // The parent stays inactive until both screens and the manager's root list are in place, so
    // whatever the manager does when it is activated already finds them.
    void BuildScreens() {
        auto* switcher = Engine::GameObject::Create("Panels");
        switcher->SetActive(false);
        for (GUI::PanelType type : {GUI::PanelType::Game, GUI::PanelType::Vehicle}) {
            auto* screen = Engine::GameObject::Create("Screen", &switcher->Transform());
            screen->AddComponent<GUI::BasicPanel>()->panelType = type;
        }
        panels = switcher->AddComponent<GUI::PanelsManager>();
        panels->roots.emplace_back(switcher);
        switcher->SetActive(true);
    }

    // Both sides have to agree: the hub names this rider as its driver, and the rider himself
    // counts as sitting. During the get-on clip this is still false.
    bool Seated(const BikeDriver& who) const {
        return hub->driver.Get() == &who.Transform() && who.SittingInVehicle();
    }
    Camera::TramonCameraMode CameraMode() const {
        return Engine::FindObjectOfType<Camera::TramonCamera>()->Mode();
    }

    GUI::PanelsManager* panels = nullptr;
    Engine::GameObject* player = nullptr;
    BikeDriver* driver = nullptr;
    Player::Definition::PlayerAnimatorHandler* states = nullptr;
    Testing::FixtureMotorbike bike;
    Vehicles::VehicleComponents* hub = nullptr;
};

// Follows one ride through its phases in order, each waiting for the state the one before leads
// to. The door is reserved from the call of Run and free again once the player sits; the mode
// stays Empty until then.
TEST_F(MotorbikeRiderTest, ThePlayerWalksToTheHandleGetsOnRidesAndGetsOffAgain) {
    driver->Run(false, false, false);
    ASSERT_TRUE(driver->Running());
    EXPECT_EQ(hub->doorReservator->Reservator(), &player->Transform());

    // At the handle, position and rotation both, the use flag goes on and the get-on clip plays.
    ASSERT_TRUE(StepUntil([&] { return states->UseBike(); }, 3.0f));
    // The player is expected to stand exactly on the handle before the clip begins, since the
    // clip's movement starts from that pose.
    EXPECT_TRUE(Engine::Mathf::Approximately(player->Transform().Position(), hub->handleTrigger->Position()));
    EXPECT_TRUE(Engine::Mathf::Approximately(player->Transform().Rotation(), hub->handleTrigger->Rotation()));
    ASSERT_TRUE(StepUntil([&] { return states->GetOnBikeState().Running(); }, 1.0f));
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Empty) << "not handed over while getting on";

    ASSERT_TRUE(StepUntil([&] { return Seated(*driver); }, 4.0f));
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Player);
    EXPECT_TRUE(bike.player->IsControlEnabled());
    // Taking the bike as the player renames its root object; the AI rider's test looks at the same
    // name.
    EXPECT_EQ(bike.root->Name(), "stolen");
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
    EXPECT_EQ(CameraMode(), Camera::TramonCameraMode::Vehicle);
    EXPECT_FALSE(hub->doorReservator->Reserved());
    EXPECT_LT(glm::distance(player->Transform().Position(), hub->sitPoint->Position()), 0.05f);

    // Seated, the hands hold the grips and the feet the pegs.
    Step();
    auto* pose = player->GetComponent<Engine::Animator>();
    const struct {
        Engine::AvatarIKGoal goal;
        Engine::Transform* target;
        float rotationWeight;
    } grips[] = {{Engine::AvatarIKGoal::LeftHand, hub->leftHandle.Get(), 1.0f},
                 {Engine::AvatarIKGoal::RightHand, hub->rightHandle.Get(), 1.0f},
                 {Engine::AvatarIKGoal::LeftFoot, hub->leftPedal.Get(), 0.0f},
                 {Engine::AvatarIKGoal::RightFoot, hub->rightPedal.Get(), 0.0f}};
    // The hands follow both the position and the rotation of the grips. The feet are only placed
    // on the pegs and have a rotation weight of 0, so their rotation is not taken from the
    // targets.
    for (const auto& grip : grips) {
        SCOPED_TRACE(static_cast<int>(grip.goal));
        EXPECT_FLOAT_EQ(pose->GetIKPositionWeight(grip.goal), 1.0f);
        EXPECT_LT(glm::distance(pose->GetIKPosition(grip.goal), grip.target->Position()), 0.05f);
        EXPECT_FLOAT_EQ(pose->GetIKRotationWeight(grip.goal), grip.rotationWeight);
    }

    const glm::vec3 start = bike.root->Transform().Position();
    input.SetKey(Engine::KeyCode::W, true);
    StepSeconds(3.0f);
    input.SetKey(Engine::KeyCode::W, false);
    const float ridden = glm::distance(bike.root->Transform().Position(), start);
    EXPECT_GT(ridden, 10.0f);
    EXPECT_EQ(player->Transform().Parent(), hub->sitPoint.Get()) << "carried on the seat";
    input.SetKey(Engine::KeyCode::S, true);
    // The result is kept and asserted only after S is released, because a failing ASSERT leaves
    // the test at once and the key would stay down.
    const bool stopped = StepUntil([&] { return glm::length(bike.body->Velocity()) < 1.0f; }, 8.0f);
    input.SetKey(Engine::KeyCode::S, false);
    ASSERT_TRUE(stopped) << "pulling back brakes while riding forward";

    // From the first frame of the get-off clip the bike is nobody's and the game view is back.
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return states->GetOffBikeState().Running(); }, 2.0f));
    // One more frame lets the handover that comes with the clip's first frame take effect before
    // it is checked.
    Step();
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Empty);
    EXPECT_FALSE(bike.player->IsControlEnabled());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(pose->GetIKPositionWeight(Engine::AvatarIKGoal::LeftHand), 0.0f) << "hands free while getting off";

    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 4.0f));
    // The player hung under the seat during the ride; he has to be without a parent again, or the
    // bike would go on carrying him.
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_EQ(CameraMode(), Camera::TramonCameraMode::Player);
    EXPECT_LT(glm::distance(player->Transform().Position(), hub->handleTrigger->Position()), 0.3f);
}

TEST_F(MotorbikeRiderTest, AnAIRiderTakesTheBikeWithoutTouchingThePlayersViewAndKeepsAStolenName) {
    // The name is set before anyone boards, so the check below shows that an AI rider leaves it as
    // it is.
    bike.root->SetName("stolen");
    Engine::GameObject* human = Engine::Instantiate(Testing::TestHumanoid(), {5.0f, 0.0f, 5.0f});
    auto* rider = human->AddComponent<BikeDriver>();
    Step();
    // Put on the seat as the spawners of AI riders do; the seated frame step hands him the bike.
    rider->RunDirectlySitting(*hub);
    // Clearing the driver makes the wait meaningful: Seated can only become true if a frame step
    // writes this rider into the hub.
    hub->driver = nullptr;
    ASSERT_TRUE(StepUntil([&] { return Seated(*rider); }, 1.0f));
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::AI);
    EXPECT_FALSE(bike.player->IsControlEnabled());
    EXPECT_EQ(bike.root->Name(), "stolen");
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(CameraMode(), Camera::TramonCameraMode::Player);
}

TEST_F(MotorbikeRiderTest, ThePlayerThrowsAnAIRiderOffAndRidesAway) {
    Engine::GameObject* human = Engine::Instantiate(Testing::TestHumanoid(), {5.0f, 0.0f, 5.0f});
    auto* rider = human->AddComponent<BikeDriver>();
    Step();
    rider->RunDirectlySitting(*hub);
    // The player may start only when the bike counts as held; on an empty one he would simply get
    // on, as in the first test.
    ASSERT_TRUE(StepUntil([&] { return hub->vehicleModesHandler->Held(); }, 1.0f));

    driver->Run(false, false, false);
    ASSERT_TRUE(driver->Running());
    ASSERT_TRUE(StepUntil([&] { return states->ThrowOutBikeDriverState().Running(); }, 3.0f));
    // The order matters: the rider has to be off and limp before the player can take the seat, so
    // these waits follow one another.
    ASSERT_TRUE(StepUntil([&] { return !rider->Running(); }, 3.0f)) << "the rider is pulled off";
    EXPECT_TRUE(human->GetComponent<Player::RagdollHelper>()->Ragdolled());
    ASSERT_TRUE(StepUntil([&] { return Seated(*driver); }, 5.0f));
    EXPECT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Player);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Vehicle));
}

// The contact impulse each case names, handed to the crasher with a rider seated.
TEST_F(MotorbikeRiderTest, AHardHitThrowsTheRiderOffWithTheBikesVelocityFromBeforeIt) {
    auto* car = Engine::GameObject::Create("Car");
    car->SetTag(Tags::Vehicle);
    const struct {
        const char* name;
        glm::vec3 impulse;
        bool againstVehicle;
        float pitch;
        bool crash;
    } cases[] = {
        {"a wall at 4900", {4900.0f, 0.0f, 0.0f}, false, 0.0f, false},
        {"a wall at 5100", {0.0f, 0.0f, -5100.0f}, false, 0.0f, true},
        {"a car at 4500", {3000.0f, 0.0f, 3400.0f}, true, 0.0f, true},
        {"a car at 3900", {3900.0f, 0.0f, 0.0f}, true, 0.0f, false},
        {"a hard landing", {0.0f, 20000.0f, 0.0f}, false, 0.0f, false},
        {"a hard landing nose down", {0.0f, 20000.0f, 0.0f}, false, 50.0f, false},
        {"a wall at 4000 on top of a landing", {0.0f, 20000.0f, 4000.0f}, false, 0.0f, false},
    };
    const glm::vec3 before{0.0f, 0.0f, 12.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* human = Engine::Instantiate(Testing::TestHumanoid(), {5.0f, 0.0f, 5.0f});
        auto* rider = human->AddComponent<BikeDriver>();
        Step();
        rider->RunDirectlySitting(*hub);
        // The mode is set by hand because no frame runs here in which the seated rider could take
        // the bike over.
        hub->vehicleModesHandler->SetMode(Vehicles::VehicleMode::AI);
        // With the nose 50 degrees down, an upward impulse of 20000 has about 15300 along the
        // bike's own axis. That it must not crash shows that level means the world's axes, not the
        // bike's.
        bike.root->Transform().SetEulerAngles({c.pitch, 0.0f, 0.0f});
        bike.body->SetVelocity(before);
        // This call lets the crasher note the 12 m/s. The velocity is then zeroed, as a hit would
        // do, so body parts flying at 12 m/s can only have it from the noted value.
        bike.crasher->FixedUpdate();
        bike.body->SetVelocity(glm::vec3(0.0f));

        Engine::Collision contact;
        // A contact without a game object stands for the wall; the car is told apart by its
        // Vehicle tag.
        contact.gameObject = c.againstVehicle ? car : nullptr;
        contact.impulse = c.impulse;
        bike.crasher->OnCollisionEnter(contact);
        auto* ragdoll = human->GetComponent<Player::RagdollHelper>();
        EXPECT_EQ(hub->driver.Get() == nullptr, c.crash);
        EXPECT_EQ(ragdoll->Ragdolled(), c.crash);
        EXPECT_EQ(rider->Running(), !c.crash);
        if (c.crash) {
            for (const auto& part : ragdoll->BodyParts())
                EXPECT_LT(glm::distance(part.rigidbody->Velocity(), before), 1e-3f);
        }
        Engine::DestroyImmediate(human);
        // In the cases without a crash the rider is still entered as driver, so the seat is
        // cleared before the next one is put on it.
        hub->driver = nullptr;
    }

    // Nobody to throw off: a riderless bike's crash does nothing.
    Engine::Collision contact;
    // 9000 is far above both limits, so only the empty seat can be the reason that nothing
    // happens.
    contact.impulse = {9000.0f, 0.0f, 0.0f};
    bike.crasher->OnCollisionEnter(contact);
    EXPECT_EQ(hub->driver.Get(), nullptr);
}

}  // namespace
}  // namespace App::SpecialVehicles
