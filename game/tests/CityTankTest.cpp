/*
 * Takes the player through the life of a tank at keyboard and mouse: boarding, driving, firing,
 * crushing a car, spraying and being blown up. The fixture sorts the scene's tanks into the battle
 * tank and the acid tank and selects the battle tank through Take, which keeps the tank, its
 * vehicle components and its tower in step. Board, TankPosition and ShotsWhileHolding work on the
 * selected tank, so another one has to be taken before boarding. Results are read from the tank,
 * the driver, the camera mode and the active panel.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/guns/IWeapon.h"
#include "combat/guns/PlayerGunHandle.h"
#include "combat/guns/WeaponController.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "gui/PanelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/TankDriver.h"
#include "special_vehicles/TankManager.h"
#include "special_vehicles/WreckHelper.h"
#include "special_vehicles/tank/AcidCannon.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/firetruck/TankTowerControl.h"

namespace App {
namespace {

using Vehicles::TankTowerState;

// The game scene at a desktop: the battle tank waits on the field south of the city, the acid tank behind it.
class CityTankTest : public Testing::PlayerTestScene {
protected:
    CityTankTest() : PlayerTestScene(false) {
        // Set before the scene loads, and put back in the destructor, since the static mode
        // outlives the fixture.
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
        driver = player->GetComponent<SpecialVehicles::TankDriver>();
        panels = Engine::FindObjectOfType<GUI::PanelsManager>();
        camera = Engine::FindObjectOfType<Camera::TramonCamera>();
        // The conditional chooses the pointer to assign: a tank with an acid cannon below it, even
        // an inactive one, goes to acidTank, any other to manager. With several of a kind the last
        // one found stays.
        for (SpecialVehicles::TankManager* tank : Engine::FindObjectsOfType<SpecialVehicles::TankManager>())
            (tank->GetComponentInChildren<Vehicles::Tank::AcidCannon>(true) ? acidTank : manager) = tank;
        Take(manager);
    }

    // The tank the test drives.
    void Take(SpecialVehicles::TankManager* tank) {
        // The three pointers change together, so the hub and the tower belong to the current tank.
        // A null tank gives three nulls, which is why the tests check the hub or the tank first.
        manager = tank;
        hub = manager ? manager->GetComponent<Vehicles::VehicleComponents>() : nullptr;
        tower = manager ? manager->GetComponentInChildren<Vehicles::Firetruck::TankTowerControl>(true) : nullptr;
    }
    ~CityTankTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    glm::vec3 TankPosition() const { return manager->Transform().Position(); }

    // Needs a tank already taken. The player is put just above the entry trigger and given half a
    // second for it to notice him before the key is pressed. The last step lets the other parts
    // react to the new driver.
    void Board() {
        player->Transform().SetPosition(hub->handleTrigger->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 2.0f)) << "not aboard";
        Step();
    }

    // The key is let go whether or not the condition came true, so the next stage starts with it
    // up; the result tells which it was. A condition that is always false makes this a hold for a
    // fixed time.
    bool Hold(Engine::KeyCode key, const std::function<bool()>& done, float seconds) {
        input.SetKey(key, true);
        const bool came = StepUntil(done, seconds);
        input.SetKey(key, false);
        return came;
    }

    // Shots of the tank's gun on that button while the mouse button is held for the time.
    int ShotsWhileHolding(const char* gunName, int mouseButton, float seconds) {
        Engine::Transform* turret = manager->Transform().Find("Tower");
        Engine::Transform* mount = turret ? turret->Find(gunName) : nullptr;
        // An absent mount or gun gives -1, not 0. The check that a parked tank does not fire
        // expects exactly 0 and would otherwise pass with no gun there at all.
        if (!mount) return -1;
        Combat::IWeapon* gun = mount->GameObject().GetComponent<Combat::PlayerGunHandle>()->GetWeaponController()
                                   ->GetCurrentWeapon();
        if (!gun) return -1;
        int shots = 0;
        // The callback writes to a local counter, so it has to be unregistered before the method
        // returns. The fixture's address serves as the key for both calls.
        gun->RegisterOnShot(this, [&] { ++shots; });
        input.SetMouseButton(mouseButton, true);
        StepSeconds(seconds);
        input.SetMouseButton(mouseButton, false);
        // One step with the button up, still counting, lets the gun see the release.
        Step();
        gun->UnregisterOnShot(this);
        return shots;
    }

    Engine::GameObject* player = nullptr;
    SpecialVehicles::TankDriver* driver = nullptr;
    GUI::PanelsManager* panels = nullptr;
    Camera::TramonCamera* camera = nullptr;
    // The tank under test: the battle tank unless a test takes another.
    SpecialVehicles::TankManager* manager = nullptr;
    SpecialVehicles::TankManager* acidTank = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
    Vehicles::Firetruck::TankTowerControl* tower = nullptr;
};

// One continuous ride: each stage starts from the position, speed and heading the last one left,
// so the stages cannot be reordered freely.
TEST_F(CityTankTest, ThePlayerDrivesTheTankAcrossABlockFiresItsGunsAndGetsOut) {
    ASSERT_NE(hub, nullptr) << "no battle tank in the city";
    EXPECT_TRUE(Engine::FindObject("FindTankHint")->ActiveSelf()) << "the hint asks a newcomer to find a tank";
    EXPECT_FALSE(manager->Active) << "parked";

    Board();
    EXPECT_TRUE(manager->Active);
    EXPECT_EQ(manager->Owner.Get(), player);
    EXPECT_EQ(hub->driver.Get(), &player->Transform());
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Tank));
    EXPECT_EQ(camera->Mode(), Camera::TramonCameraMode::Vehicle);
    EXPECT_EQ(tower->currentState, TankTowerState::PlayerControl) << "the turret follows the aim";

    // East along the field, the length of a block and more.
    const glm::vec3 start = TankPosition();
    // Passing 60 m within 20 s asks for an average of at least 3 m/s. The wait ends as soon as the
    // distance is reached.
    ASSERT_TRUE(Hold(Engine::KeyCode::W, [&] { return glm::distance(TankPosition(), start) > 60.0f; }, 20.0f))
        << "drove only " << glm::distance(TankPosition(), start) << " m";
    // The drive runs along x, so any drift shows in z: from (0, 0, 0), an end at (60, 0, 4) passes
    // and one at (60, 0, 5) does not.
    EXPECT_LT(std::abs(TankPosition().z - start.z), 5.0f) << "kept to its heading";
    EXPECT_LT(glm::distance(Engine::Camera::Main()->Transform().Position(), TankPosition()), 20.0f)
        << "the view follows the tank";
    // Its brakes take over once it rolls slowly enough; turning on the spot then swings it round.
    Hold(Engine::KeyCode::S, [&] { return std::abs(manager->GetComponent<Engine::Rigidbody>()->Velocity().x) < 1.0f; },
         10.0f);
    // Time to come to rest, so that the turn is measured on the spot and not on a curve.
    StepSeconds(1.0f);
    const glm::vec3 heading = manager->Transform().Forward();
    Hold(Engine::KeyCode::A, [] { return false; }, 1.5f);
    StepSeconds(0.5f);
    // For level headings this is the sine of the angle turned, positive to the left: from (1, 0,
    // 0) to (0, 0, 1) it gives 1. More than 0.3 means a turn of over about 17 degrees.
    EXPECT_GT(glm::dot(glm::cross(heading, manager->Transform().Forward()), glm::vec3(0.0f, -1.0f, 0.0f)), 0.3f)
        << "turned left on its tracks";

    EXPECT_GT(ShotsWhileHolding("Minigun", 0, 1.0f), 3) << "the left mouse button fires the minigun";
    EXPECT_GE(ShotsWhileHolding("Rockets", 1, 1.5f), 1) << "the right mouse button fires the rockets";

    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 2.0f)) << "still aboard";
    EXPECT_LT(glm::distance(player->Transform().Position(), hub->handleTrigger->Position()), 0.5f);
    EXPECT_FALSE(manager->Active);
    EXPECT_EQ(tower->currentState, TankTowerState::Stay);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_EQ(camera->Mode(), Camera::TramonCameraMode::Player);
    EXPECT_EQ(ShotsWhileHolding("Minigun", 0, 0.5f), 0) << "a parked tank's guns are off";
}

// Driven into a parked car, the tank crushes it.
TEST_F(CityTankTest, TheTankCrushesACarItDrivesInto) {
    ASSERT_NE(hub, nullptr);
    // The car stands in line with the tank and faces the same way, so driving straight on is
    // enough to meet it.
    const glm::vec3 ahead = TankPosition() + manager->Transform().Forward() * 12.0f;
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), ahead, manager->Transform().Rotation());
    auto* health = car->GetComponent<Health>();
    StepSeconds(1.0f);
    Board();
    // The hold ends in the step in which the car is squashed; 8 s is only the limit.
    EXPECT_TRUE(Hold(Engine::KeyCode::W, [&] { return health->IsSquashed(); }, 8.0f)) << "the car stands unharmed";
}

// A rocket of the tank's launcher bursts on the car it meets (a body of the physics, it does not pass through).
TEST_F(CityTankTest, ItsRocketBurstsOnACarItMeets) {
    ASSERT_NE(hub, nullptr);
    Engine::Transform* mount = manager->Transform().Find("Tower")->Find("Rockets");
    // Inactive children are searched too, since the player has not boarded and the guns of a
    // parked tank are off.
    auto* launcher = mount->GameObject().GetComponentInChildren<Combat::WeaponLauncher>(true);
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(launcher->Missile(), nullptr);
    const glm::vec3 ahead = TankPosition() + manager->Transform().Forward() * 14.0f;
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), ahead, manager->Transform().Rotation());
    // The blast may wreck the car, which then goes.
    const Engine::Ref<Health> health(car->GetComponent<Health>());
    StepSeconds(1.0f);
    const float unharmed = health->GetCurrentHealthNumeric();
    // Launched from the mount straight at the car's middle.
    const glm::vec3 from = mount->Position();
    const glm::vec3 target = car->Transform().Position() + glm::vec3(0.0f, 0.7f, 0.0f);
    // The test launches a copy of the missile itself, so neither boarding nor the turret's aim
    // affects the flight. The rotation points its forward axis from the mount to the target.
    Engine::Instantiate(*launcher->Missile(), from, Engine::Mathf::LookRotation(target - from, glm::vec3(0.0f, 1.0f, 0.0f)));
    StepSeconds(1.0f);
    // An empty reference means that the car is gone, which counts as a hit. It is tested first, as
    // the health can no longer be read then.
    EXPECT_TRUE(!health || health->GetCurrentHealthNumeric() < unharmed) << "the rocket passed the car";
}

// In the acid tank, the left mouse button sprays: the reach grows to 10 m; released, the spray stops.
TEST_F(CityTankTest, TheAcidTankSpraysWhileTheLeftMouseButtonIsHeld) {
    ASSERT_NE(acidTank, nullptr) << "no acid tank in the city";
    // Has to come before Board, which would otherwise seat the player in the battle tank.
    Take(acidTank);
    Board();
    // Searched for after boarding and among active children only, so the cannon has to be switched
    // on by then.
    auto* spray = manager->GetComponentInChildren<Vehicles::Tank::AcidCannon>();
    input.SetMouseButton(0, true);
    StepSeconds(1.5f);
    // The reach grows while the button is held, and 1.5 s must be enough to bring it to its
    // maximum.
    EXPECT_FLOAT_EQ(spray->Distance, spray->MaxDistance);
    EXPECT_TRUE(spray->waterFlowParticles->IsPlaying());
    input.SetMouseButton(0, false);
    // Two steps leave no time for a slow retreat: the reach has to drop to zero at once.
    Step(2);
    EXPECT_FLOAT_EQ(spray->Distance, 0.0f);
    EXPECT_FALSE(spray->waterFlowParticles->IsPlaying());
}

// The tank the player drives explodes: the view stays on its wreck for 1.2 s before it follows the player again
// and the game screen replaces the tank's; the wreck's turret flies up and is gone 12 s later.
TEST_F(CityTankTest, TheWreckOfTheDrivenTankHandsTheCameraBackAndLosesItsTurret) {
    ASSERT_NE(hub, nullptr);
    Board();
    // Swung round and held there, so that the wreck's turret shows whose pose it took.
    tower->horizontalSpeed = 0.0f;
    tower->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 60.0f, 0.0f));
    // Far more than the tank's health, so a single hit destroys it.
    manager->GetComponent<Health>()->ApplyDamage(1.0e6f, 0, nullptr);
    Step();
    auto* wreck = Engine::FindObjectOfType<SpecialVehicles::WreckHelper>();
    ASSERT_NE(wreck, nullptr) << "no wreck";
    EXPECT_NEAR(wreck->tankTower->LocalEulerAngles().y, 60.0f, 0.5f) << "the live turret's pose";
    auto* turret = wreck->tankTower->GameObject().GetComponent<Engine::Rigidbody>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(camera->Mode(), Camera::TramonCameraMode::Wreck);
    EXPECT_FALSE(driver->Running()) << "thrown out";

    // At 0.3 s the wreck still holds the view, so the camera and the panel must not have changed
    // yet.
    StepSeconds(0.3f);
    EXPECT_GT(turret->Velocity().y, 5.0f) << "the turret flies off";
    // Cut loose from the wreck, the turret flies by its own body and no longer follows a parent.
    EXPECT_EQ(turret->Transform().Parent(), nullptr);
    EXPECT_EQ(camera->Mode(), Camera::TramonCameraMode::Wreck);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Tank));
    // Brings the time since the blast to 1.3 s, just past the 1.2 s after which the view goes back
    // to the player.
    StepSeconds(1.0f);
    EXPECT_EQ(camera->Mode(), Camera::TramonCameraMode::Player);
    EXPECT_TRUE(panels->CompareActivePanel(GUI::PanelType::Game));
    EXPECT_FALSE(wreck->Enabled());

    // The reference turns empty when the object is destroyed, so it can still be asked afterwards,
    // unlike the plain pointer to the turret's body.
    const Engine::Ref<Engine::GameObject> flying = &turret->GameObject();
    // 0.3 + 1.0 + 11.0 gives 12.3 s since the blast, just past the turret's 12 s.
    StepSeconds(11.0f);
    EXPECT_FALSE(flying) << "gone 12 s after the blast";
}

}  // namespace
}  // namespace App
