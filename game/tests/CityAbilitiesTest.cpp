/*
 * Tests the player's frost abilities in the loaded game scene by pressing keys, stepping the world
 * and reading the components afterwards. The fixture loads the scene once per test and keeps the
 * player, its AbilityManager and its EnergyScript. The first test covers the powers fired with
 * Return. The others watch the passive road ability through ActiveEffect(), which is null while no
 * trail is laid, and check that standing still, fighting, climbing and sitting in a car each keep
 * the trail off. Where another cause could explain a missing trail, they also check that the
 * player still reads as running.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/AdvancedFightController.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/AbilityFrostRoad.h"
#include "combat/abilities/AbilityManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/effects/GameplayEffect.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kits/camera/OrbitMotor.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterControl.h"
#include "player/ClimbController.h"
#include "player/PlayerModel.h"
#include "player/camera/TramonCamera.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"

namespace App {
namespace {

// The game scene at a desktop, the player standing in the park with its frost powers.
class CityAbilitiesTest : public Testing::PlayerTestScene {
protected:
    // The lookups have to follow LoadScene, because the player they search for belongs to the
    // scene. The half second of frames lets the scene settle before a test reads it.
    CityAbilitiesTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        manager = player->GetComponent<Abilities::AbilityManager>();
        energy = player->GetComponent<EnergyScript>();
    }
    // The control mode is set through a static call and outlives the fixture, so it goes back to
    // touch for whichever test runs next.
    ~CityAbilitiesTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // Gives the first running power in list order, or null when none runs. With two running it
    // would still report just one, so the test calls it after the first press and counts by hand
    // after the second.
    Abilities::Ability* RunningActive() const {
        for (const auto& ability : manager->Actives())
            if (ability->IsRunning()) return ability.Get();
        return nullptr;
    }

    // Picks the road out of the passive abilities by its type, so their order in the manager does
    // not matter. Null means the player has no such ability, which the tests assert against before
    // using it.
    Abilities::AbilityFrostRoad* Road() const {
        for (const auto& ability : manager->Passives())
            if (auto* road = dynamic_cast<Abilities::AbilityFrostRoad*>(ability.Get())) return road;
        return nullptr;
    }

    Engine::GameObject* player = nullptr;
    Abilities::AbilityManager* manager = nullptr;
    EnergyScript* energy = nullptr;
};

TEST_F(CityAbilitiesTest, ReturnFiresOneFrostPowerAtTheAimPointAndChargesItsEnergy) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(manager->Actives().size(), 3u);
    EXPECT_EQ(manager->Passives().size(), 2u);
    // Read before the key press, since the cost is checked as a difference.
    const float before = energy->CurrentEnergy();

    TapKey(Engine::KeyCode::Return);
    Abilities::Ability* fired = RunningActive();
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->Owner(), player);
    EXPECT_TRUE(fired->GameObject().ActiveSelf());
    // EnergyDrain is a share of the maximum, not an amount: a drain of 0.25 on a maximum of 100
    // must take 25 off the current energy.
    EXPECT_NEAR(before - energy->CurrentEnergy(), fired->EnergyDrain * energy->MaxEnergy(), 0.02f);
    // Every frost power goes off at the aim point, pulled back to its range (the arrows fall from above it).
    const glm::vec3 from = player->Transform().Position();
    const glm::vec3 at = fired->Transform().Position();
    // Only x and z are compared, so a power that starts high above its aim point still counts as
    // within range. The 0.01 absorbs rounding when the point lies exactly at MaxRange.
    EXPECT_LE(glm::distance(glm::vec2(from.x, from.z), glm::vec2(at.x, at.z)), fired->MaxRange + 0.01f);

    // The first power is expected to be still running here. The count reaches two only if this
    // press starts a different one, so a longer gap before this line could let the first one end
    // and break the check.
    TapKey(Engine::KeyCode::Return);
    int running = 0;
    for (const auto& ability : manager->Actives()) running += ability->IsRunning() ? 1 : 0;
    EXPECT_EQ(running, 2) << "another power on the next press";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CityAbilitiesTest, RunningOnTheGroundLaysAnIceTrailThatStaysBehindWhenThePlayerStops) {
    Abilities::AbilityFrostRoad* road = Road();
    ASSERT_NE(road, nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(road->ActiveEffect(), nullptr) << "standing lays nothing";

    input.SetKey(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f));
    // Kept in a local because ActiveEffect() goes back to null once the trail is dropped, while
    // the checks below still need the object.
    Effects::GameplayEffect* trail = road->ActiveEffect();
    EXPECT_EQ(trail->Transform().Parent(), &player->Transform()) << "it follows the player";
    StepSeconds(0.5f);

    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 2.0f));
    EXPECT_EQ(trail->Transform().Parent(), nullptr) << "dropped where it was";
    EXPECT_TRUE(trail->GameObject().ActiveSelf());
    // Slightly more than the three seconds a dropped trail lasts. The pointer is read again
    // afterwards, so the test relies on the trail being switched off and not destroyed.
    StepSeconds(3.2f);
    EXPECT_FALSE(trail->GameObject().ActiveSelf()) << "a dropped trail lasts three seconds";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CityAbilitiesTest, FightingWhileRunningDropsTheTrailAtTheNextCheck) {
    Abilities::AbilityFrostRoad* road = Road();
    ASSERT_NE(road, nullptr);
    input.SetKey(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f));
    AdvancedFightController* fight = ServiceLocator::GetPlayerModel().FightController();
    ASSERT_NE(fight, nullptr);
    const auto* control = player->GetComponentInChildren<Player::CharacterControl>();
    // Starts the fight on the controller directly, with W still held, so the fight is the only
    // thing that changes for the road ability.
    fight->Run();
    // The short limit matters: the trail has to go at the ability's next check, not at some later
    // moment when the player might have slowed down.
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 0.2f));
    EXPECT_GE(control->ForwardSpeed(), road->minSpeed) << "dropped for the fight, not for slowing down";
    input.SetKey(Engine::KeyCode::W, false);
}

// Running across the street into the hospital's front wall: the climb drops the trail, and running on across the
// roof lays a new one.
TEST_F(CityAbilitiesTest, TheTrailIsOffWhileThePlayerClimbsAndBackWhenHeRunsOnTheRoof) {
    Abilities::AbilityFrostRoad* road = Road();
    auto* climb = player->GetComponent<Player::ClimbController>();
    ASSERT_TRUE(road && climb);
    player->Transform().SetPositionAndRotation({-60.0f, 0.1f, 30.0f}, Engine::Mathf::Euler(0.0f, 0.0f, 0.0f));
    // The camera gets the same yaw of 0 as the player, so view and body both face along +z,
    // towards the wall.
    Engine::FindObjectOfType<Camera::TramonCamera>()->MainMotor()->SetYawPitch(0.0f, 10.0f);
    StepSeconds(0.5f);

    input.SetKey(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f)) << "no trail on the way to the wall";
    ASSERT_TRUE(StepUntil([&] { return climb->Running(); }, 4.0f)) << "running into the wall starts a climb";
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 0.2f)) << "the climb drops the trail";
    // The locomotion is not refreshed on the wall and still reads as running on the ground.
    const auto* control = player->GetComponentInChildren<Player::CharacterControl>();
    int framesWithTrail = 0;
    int framesRunningOnTheGround = 0;
    // The counting happens inside the wait's condition, so it samples the whole climb. Both
    // counters are updated before the climb is tested, which means the check that ends the wait is
    // counted too.
    ASSERT_TRUE(StepUntil([&] {
        framesWithTrail += road->ActiveEffect() ? 1 : 0;
        // The conditional binds last: the counter grows by one only when the player is grounded
        // and also at least at minSpeed.
        framesRunningOnTheGround += control->Grounded() && control->ForwardSpeed() >= road->minSpeed ? 1 : 0;
        return !climb->Running();
    }, 30.0f)) << "the climb ends at the top";
    EXPECT_EQ(framesWithTrail, 0) << "a trail on the wall";
    // Guards the check above. If the locomotion never read as running during the climb, the
    // missing trail would prove nothing about the climb itself.
    EXPECT_GT(framesRunningOnTheGround, 0) << "the locomotion alone kept the trail off the wall";
    // W has been held since before the wall, so the new trail needs no further input.
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 3.0f)) << "running on the roof";
    input.SetKey(Engine::KeyCode::W, false);
}

// The forward key drives the car: the seated player's locomotion still reads as running on the ground, and only
// the seat keeps the trail off until he is out and running again.
TEST_F(CityAbilitiesTest, TheTrailIsOffWhileThePlayerSitsInACarAndBackWhenHeRunsAgain) {
    Abilities::AbilityFrostRoad* road = Road();
    auto* driver = player->GetComponent<Vehicles::CarDriver>();
    ASSERT_TRUE(road && driver);
    StepSeconds(2.0f);  // the first scan parks the cars
    Vehicles::VehicleComponents* car = nullptr;
    // Empty spots are skipped and each parked car found replaces the one before, so the last
    // occupied spot decides which car is used.
    for (const auto& spot : Engine::FindObjectOfType<Vehicles::EmptyCarSpawner>()->SpawnPoints())
        if (spot && spot->Vehicle()) car = spot->Vehicle()->GetComponent<Vehicles::VehicleComponents>();
    ASSERT_NE(car, nullptr) << "no parked car";
    // The offset is along the world's axes, not the car's. It puts the player about 3.6 units from
    // the handle, so he still has to get to the car, which the long wait for the seat allows for.
    player->Transform().SetPosition(car->handleTrigger->Position() + glm::vec3(-3.0f, 0.1f, -2.0f));
    StepSeconds(0.5f);
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 25.0f)) << "not seated";
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 0.2f)) << "sitting keeps the trail";

    input.SetKey(Engine::KeyCode::W, true);
    int framesWithTrail = 0;
    // Counts over sixty single frames, so a trail that flickers on for one frame is caught as
    // well.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        framesWithTrail += road->ActiveEffect() ? 1 : 0;
    }
    input.SetKey(Engine::KeyCode::W, false);
    EXPECT_EQ(framesWithTrail, 0) << "a trail under the car";
    const auto* control = player->GetComponentInChildren<Player::CharacterControl>();
    // The same safeguard as in the climb: the player must still read as running, or the absence of
    // a trail would not be owed to the seat.
    EXPECT_TRUE(control->Grounded() && control->ForwardSpeed() >= road->minSpeed)
        << "kept off by the seat, not by the locomotion";

    input.SetKey(Engine::KeyCode::Space, true);
    StepSeconds(2.0f);
    input.SetKey(Engine::KeyCode::Space, false);
    TapKey(Engine::KeyCode::F);
    // Waits for the whole driver action to end, not just for the seat to be empty. W is pressed
    // only after that, so it makes the player run and no longer reaches the car.
    ASSERT_TRUE(StepUntil([&] { return !driver->Running(); }, 8.0f)) << "still in the car";
    input.SetKey(Engine::KeyCode::W, true);
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f)) << "running again";
    input.SetKey(Engine::KeyCode::W, false);
}

}  // namespace
}  // namespace App
