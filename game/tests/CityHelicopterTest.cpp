/*
 * Boards the helicopter on the school's roof and checks its flight, landing, minigun and touch
 * lever through simulated input. A fixture is built for one control mode, keyboard or touch, which
 * is set before the scene loads and put back to touch at the end. Each test first places the
 * player at the handle trigger and then uses the mode's vehicle control to board. The minigun
 * scenario is written once and run in both modes, with only the boarding and firing input chosen
 * by mode.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/IWeapon.h"
#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/City.h"
#include "gui/PanelsManager.h"
#include "gui/SharedGui.h"
#include "gui/flight/AccelerationJoystick.h"
#include "gui/flight/AccelerationLeverView.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/camera/ChaseCameras.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/HelicopterDriver.h"
#include "special_vehicles/HelicopterManager.h"
#include "vehicles/VehicleComponents.h"

namespace App {
namespace {

// Higher than every roof of the city (the office tower's is at 34 m).
constexpr float AboveTheRoofs = 35.0f;

// The game scene at a desktop: the helicopter waits on its pad on the school's roof, south of the park.
class CityHelicopterTest : public Testing::PlayerTestScene {
protected:
    // The mode comes first so that the scene starts up in it.
    explicit CityHelicopterTest(ControlMode mode = ControlMode::keyboard) : PlayerTestScene(false), mode(mode) {
        InputUtils::SetControlMode(mode);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        pilot = player->GetComponent<SpecialVehicles::HelicopterDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        manager = Engine::FindObjectOfType<SpecialVehicles::HelicopterManager>();
        // The hub is null whenever the manager is, so a test that asserts the hub has also made
        // sure of the manager, which Position() uses unchecked.
        hub = manager ? manager->GetComponent<Vehicles::VehicleComponents>() : nullptr;
        shared = Engine::FindObjectOfType<GUI::SharedGui>();
    }
    // The control mode is static state that outlives the world, so it must not leak into the next
    // test.
    ~CityHelicopterTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    glm::vec3 Position() const { return manager->Transform().Position(); }

    // Keys held for as long as `done` takes, at most `seconds`; whether it came.
    bool Hold(std::initializer_list<Engine::KeyCode> keys, const std::function<bool()>& done, float seconds) {
        // The keys go down together and are released whether or not the condition came, so no key
        // stays held into the next manoeuvre.
        for (Engine::KeyCode key : keys) input.SetKey(key, true);
        const bool came = StepUntil(done, seconds);
        for (Engine::KeyCode key : keys) input.SetKey(key, false);
        return came;
    }

    // The fire button of the control mode: the left mouse button, or the minigun's on-screen trigger.
    void HoldFire(bool held) {
        if (mode == ControlMode::keyboard)
            input.SetMouseButton(0, held);
        else if (held)
            Press(InputUtils::HeliMinigun);
        else
            Release(InputUtils::HeliMinigun);
    }

    // The minigun under the nose answers the fire button in flight only, aimed where the crosshair points.
    void ExpectTheMinigunFiresAtTheCrosshairOnlyInFlight() {
        // A fatal assertion leaves only this method, not the calling test. That is enough as long
        // as the callers do nothing after it.
        ASSERT_NE(hub, nullptr);
        auto* gun = manager->GetComponentInChildren<Combat::PlayerGunHandle>(true);
        ASSERT_NE(gun, nullptr) << "the helicopter carries no gun";
        Combat::IWeapon* minigun = gun->GetWeaponController()->GetCurrentWeapon();
        ASSERT_NE(minigun, nullptr);
        int shots = 0;
        minigun->RegisterOnShot(this, [&] { ++shots; });
        // The count restarts at each call. The step after the release lets the gun see it, so that
        // a late shot is counted here and not in the next measurement.
        const auto shotsWhileFiring = [&](float seconds) {
            shots = 0;
            HoldFire(true);
            StepSeconds(seconds);
            HoldFire(false);
            Step();
            return shots;
        };

        // He is set slightly above the trigger and given half a second there, so that he is
        // registered at the handle before the button is pressed.
        player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
        StepSeconds(0.5f);
        if (mode == ControlMode::keyboard)
            TapKey(Engine::KeyCode::F);
        else
            Tap(InputUtils::Vehicle);
        ASSERT_TRUE(StepUntil([&] { return pilot->SittingInVehicle(); }, 2.0f)) << "not aboard";
        StepSeconds(0.5f);
        // Without this check a count of zero could come from a rise that was already over.
        ASSERT_TRUE(manager->Raising());
        EXPECT_EQ(shotsWhileFiring(0.5f), 0) << "rising";
        ASSERT_TRUE(StepUntil([&] { return !manager->Raising(); }, 15.0f)) << "no rise";

        EXPECT_GT(shotsWhileFiring(1.0f), 3);
        const Engine::GameObject* target = Engine::FindWithTag(Tags::VirtualTarget);
        ASSERT_NE(target, nullptr);
        // Both vectors have unit length, so a dot product above 0.99 means an error of less than
        // about 8 degrees.
        const glm::vec3 toTarget = glm::normalize(target->Transform().Position() - gun->Transform().Position());
        EXPECT_GT(glm::dot(gun->Transform().Forward(), toTarget), 0.99f) << "aimed at the crosshair's point";
        // The counter is cleared with the button already up; any shot in the next half second
        // would be one fired without it.
        shots = 0;
        StepSeconds(0.5f);
        EXPECT_EQ(shots, 0) << "released";
        // The callback refers to the local counter, so it is taken off, by the key it was
        // registered under, before the counter goes out of scope.
        minigun->UnregisterOnShot(this);
    }

    ControlMode mode;
    Engine::GameObject* player = nullptr;
    SpecialVehicles::HelicopterDriver* pilot = nullptr;
    GUI::PanelsManager* panels = nullptr;
    SpecialVehicles::HelicopterManager* manager = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    GUI::SharedGui* shared = nullptr;
};

// The same scene on touch.
class CityHelicopterTouchTest : public CityHelicopterTest {
protected:
    // TEST_F default-constructs its fixture, so touch needs a class of its own to choose the mode.
    CityHelicopterTouchTest() : CityHelicopterTest(ControlMode::touch) {}
};

TEST_F(CityHelicopterTest, ThePlayerFliesTheHelicopterFromTheSchoolRoofOverTheRoofsAndLandsInThePark) {
    ASSERT_NE(hub, nullptr) << "no helicopter in the city";
    EXPECT_EQ(Engine::FindGameObjectsWithTag(Tags::Player).size(), 1u) << "only the character is the player";
    // Kept to prove the climb: Raising is also false before a rise begins, so the wait further
    // down also asks for a metre above the pad.
    const glm::vec3 pad = Position();
    EXPECT_GT(pad.y, 8.0f) << "on a roof";

    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    StepSeconds(0.5f);
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return pilot->SittingInVehicle(); }, 2.0f)) << "not aboard";
    // One more step after he is seated lets the driver reference and the panel follow.
    Step();
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Helicopter));
    StepSeconds(1.0f);
    EXPECT_FALSE(shared->vehicleButton->ActiveSelf()) << "no landing while it rises";

    // Up on its own to the cruising height, where the player takes over.
    ASSERT_TRUE(StepUntil([&] { return !manager->Raising() && Position().y > pad.y + 1.0f; }, 15.0f)) << "no rise";
    // 28 m is also the floor that the later dive and the flight to the park are measured against.
    EXPECT_NEAR(Position().y, 28.0f, 0.1f);
    StepSeconds(1.0f);
    const Engine::Camera* view = Engine::Camera::Main();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Engine::FindObjectOfType<Camera::HelicopterCamera>()->IsEnabled());
    // The second stepped before this gives the camera time to reach its target.
    EXPECT_LT(glm::distance(view->Transform().Position(), hub->cameraTarget->Position()), 1.0f)
        << "the view follows the helicopter";

    // Forward with the lever up: it climbs over every roof of the city.
    ASSERT_TRUE(Hold({Engine::KeyCode::W, Engine::KeyCode::Space}, [&] { return Position().y > AboveTheRoofs; }, 10.0f))
        << "climbed to " << Position().y << " m";
    const glm::vec3 park = Content::CityPlan::BlockCentre(1, 1);
    // The lever down, then forward: the dive towards the park ends on the cruising floor.
    Hold({Engine::KeyCode::C}, [] { return false; }, 2.5f);
    // The hold before this has a condition that is never true, so C stays down for its full 2.5 s.
    // W then ends as soon as the helicopter is within 0.1 m of the 28 m floor.
    ASSERT_TRUE(Hold({Engine::KeyCode::W}, [&] { return Position().y < 28.1f; }, 10.0f))
        << "dived to " << Position().y << " m";
    // On to the park, or back to it, along the floor; the drag brings it to rest.
    const auto nearPark = [&] { return std::abs(Position().z - park.z) < 8.0f; };
    // Each leg flies toward the park and then coasts for 3 s, which may carry it past. From 20 m
    // short it flies W; if it drifts to 12 m beyond, the next leg is S. Four legs bound the
    // search.
    for (int leg = 0; leg < 4 && !nearPark(); ++leg) {
        Hold({Position().z < park.z ? Engine::KeyCode::W : Engine::KeyCode::S}, nearPark, 10.0f);
        StepSeconds(3.0f);
    }
    const glm::vec3 over = Position();
    EXPECT_GT(over.y, 27.9f) << "held by the cruising floor";
    EXPECT_LT(over.y, 29.0f);
    // Only z is steered, so x shows that the flight kept its line from the pad to the park's
    // block.
    EXPECT_LT(std::abs(over.x - park.x), Content::CityPlan::BlockSize / 2.0f);
    EXPECT_LT(std::abs(over.z - park.z), Content::CityPlan::BlockSize / 2.0f) << "over the park";
    EXPECT_TRUE(pilot->CanLand());
    EXPECT_TRUE(shared->vehicleButton->ActiveSelf()) << "the screen offers the landing";

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !pilot->Running(); }, 4.0f)) << "still aboard";
    EXPECT_LT(Position().y, 1.0f) << "down on the park's ground";
    // Boarding is undone everywhere: the player has no parent, the hub no driver, and the walking
    // panel and camera are back.
    EXPECT_EQ(player->Transform().Parent(), nullptr);
    EXPECT_EQ(hub->driver.Get(), nullptr);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_TRUE(Engine::FindObjectOfType<Camera::TramonCamera>()->IsEnabled());
    // The extra second shows that the helicopter switches off and stays down, not merely that it
    // touched the ground.
    StepSeconds(1.0f);
    EXPECT_FALSE(manager->active);
    EXPECT_LT(Position().y, 1.0f) << "parked where it landed";
}

TEST_F(CityHelicopterTest, ThePilotFiresTheMinigunWithTheLeftMouseButtonOnlyInFlight) {
    ExpectTheMinigunFiresAtTheCrosshairOnlyInFlight();
}

// On touch the vehicle button boards it, and while it flies the lever shows beside the camera pad and follows
// the vertical swipes.
TEST_F(CityHelicopterTouchTest, WhileFlyingTheLeverShowsAndFollowsTheSwipes) {
    ASSERT_NE(hub, nullptr);
    // The lever is hidden on foot, so the search has to include inactive objects.
    auto* leverView = Engine::FindObjectOfType<Player::AccelerationLeverView>(true);
    ASSERT_NE(leverView, nullptr) << "no lever on the touch screen";
    Engine::GameObject* leverTrack = &leverView->GameObject();
    EXPECT_FALSE(leverTrack->ActiveInHierarchy()) << "on foot";
    player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    StepSeconds(0.5f);
    Tap(InputUtils::Vehicle);
    Step();
    // Boarding has to be complete within the tap and one step here; there is no waiting loop.
    ASSERT_TRUE(pilot->SittingInVehicle());
    EXPECT_TRUE(leverTrack->ActiveInHierarchy());
    EXPECT_TRUE(shared->leftJoystick->ActiveSelf()) << "the stick flies it";

    auto* lever = Engine::FindObjectOfType<Player::AccelerationJoystick>();
    const auto* knob = leverTrack->Transform().Find("LeverKnob")->GameObject().GetComponent<Engine::RectTransform>();
    constexpr int finger = 3;
    const glm::vec2 start{1000.0f, 450.0f};
    input.BeginTouch(finger, start);
    for (int frame = 1; frame <= 20; ++frame) {
        // The finger moves 4 pixels a frame for 20 frames, from 450 to 530. A step after each move
        // lets the lever follow a continuous swipe instead of one jump.
        input.MoveTouch(finger, start + glm::vec2(0.0f, 4.0f * static_cast<float>(frame)));
        Step();
    }
    input.EndTouch(finger);
    Step();
    // Read after the finger has lifted, so the lever must keep its setting. The signs differ on
    // purpose: up is negative on the axis but positive in the knob's position.
    EXPECT_LT(lever->GetVerticalAxis(), -0.3f) << "a swipe up";
    EXPECT_GT(knob->AnchoredPosition().y, 30.0f) << "the knob went up with it";
}

TEST_F(CityHelicopterTouchTest, ThePilotFiresTheMinigunWithItsOnScreenTriggerOnlyInFlight) {
    ExpectTheMinigunFiresAtTheCrosshairOnlyInFlight();
}

}  // namespace
}  // namespace App
