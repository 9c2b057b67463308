/*
 * Plays the fire truck's job through the loaded game scene with simulated keys and mouse. The
 * constructor waits for the parked truck and keeps its dispatching component; GetIn then seats the
 * player and fills in truck and hub, so it has to run before a test touches either. From there a
 * job is awaited, its burning car is taken from the dispatcher, and the outcome is read from the
 * mission manager, the saved score and the car's despawner. One test puts the fire out and is
 * paid, the other abandons the job in two ways and is not.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "game/GameContent.h"
#include "gui/missions/MissionManager.h"
#include "gui/missions/MissionTimeLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/firetruck/Cannon.h"
#include "vehicles/firetruck/FiretruckDispatching.h"
#include "vehicles/firetruck/TankTowerControl.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App {
namespace {

using Vehicles::Firetruck::FiretruckDispatching;

// The game scene at a desktop, with the fire truck parked south of the park.
class CityFiretruckTest : public Testing::PlayerTestScene {
protected:
    CityFiretruckTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        // The parked cars come with the parking's first scan.
        StepUntil([&] { return (dispatching = Engine::FindObjectOfType<FiretruckDispatching>()) != nullptr; }, 5.0f);
        player = Engine::FindWithTag(Tags::Player);
    }

    // In by the Vehicle key from beside the driver's door, as a player gets in.
    void GetIn() {
        // The constructor's wait may end without a truck and leave this null. It is checked here
        // because gtest's fatal assertions need a function returning void and cannot stand in a
        // constructor.
        ASSERT_NE(dispatching, nullptr) << "no fire truck parked";
        truck = &dispatching->GameObject();
        hub = truck->GetComponent<Vehicles::VehicleComponents>();
        // Two metres against the truck's own right, so on its left side, however the truck is
        // parked.
        player->Transform().SetPosition(hub->handleTrigger->Position() + truck->Transform().Right() * -2.0f);
        StepSeconds(0.5f);
        TapKey(Engine::KeyCode::F);
        auto* driver = player->GetComponent<Vehicles::CarDriver>();
        // Both sides have to agree: the player sits, and the truck knows its driver. Either one
        // alone could be true part of the way through getting in.
        ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle() && hub->driver; }, 25.0f));
        ASSERT_EQ(hub->vehicleModesHandler->Mode(), Vehicles::VehicleMode::Player);
    }

    // The car 9 m ahead of the truck, facing its way.
    void BringBeforeTheTruck(Engine::GameObject& car) {
        const Engine::Transform& at = truck->Transform();
        car.Transform().SetPosition(at.Position() + at.Forward() * 9.0f);
        car.Transform().SetRotation(at.Rotation());
        StepSeconds(0.5f);
    }

    // Handed back to the distance despawner: despawning again, or already gone when far from the player.
    static bool Released(const Engine::Ref<Engine::GameObject>& car) {
        // The order matters: a destroyed car makes the reference false, and the component is then
        // never looked up.
        return !car || car->GetComponent<Vehicles::DestroyGameObject>()->Enabled();
    }

    // Read from the save on every call, so a value taken earlier can be compared with a later one.
    int Money() const { return Engine::FindObjectOfType<SaveSystem::SaveEntities>()->PlayerSave().score; }

    Engine::GameObject* player = nullptr;
    FiretruckDispatching* dispatching = nullptr;
    // Null until GetIn has run, like hub; both belong to the truck and are invalid once it is
    // destroyed.
    Engine::GameObject* truck = nullptr;
    Vehicles::VehicleComponents* hub = nullptr;
};

// The player sprays the job's burning car out from the truck.
TEST_F(CityFiretruckTest, AFireJobComesFourSecondsAfterGettingInAndPuttingItsCarOutPays) {
    auto* missions = Engine::FindObjectOfType<GUI::MissionManager>();
    ASSERT_NE(missions, nullptr);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    // Together with the next wait this brackets the four seconds: no job yet at 3.5 s, one by 4.5
    // s.
    StepSeconds(3.5f);
    EXPECT_FALSE(dispatching->IsTargeted());
    ASSERT_TRUE(StepUntil([&] { return dispatching->IsTargeted(); }, 1.0f));

    FireManager* fire = dispatching->TargetFire();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->IsInFire());
    EXPECT_TRUE(missions->CompareMission(dispatching->MissionKey()));
    const Engine::Ref<Engine::GameObject> car = &fire->GameObject();
    // Measured while the car still stands where the job found it. The reward and the time limit
    // are checked against this distance, so the car may only be moved afterwards.
    const float distance = glm::distance(car->Transform().Position(), truck->Transform().Position());
    EXPECT_GT(distance, dispatching->minimalFireDistance);
    // Rounded up to whole money: at 101 m, 101 / 5 * 0.8 is 16.16, which pays 17.
    EXPECT_EQ(missions->GetRewards(), static_cast<int>(std::ceil(distance / 5.0f * 0.8f)));
    auto* countdown = Engine::FindObjectOfType<GUI::MissionTimeLabel>();
    ASSERT_NE(countdown, nullptr) << "no countdown on the HUD";
    // Half a minute plus another for each begun step of the scaled distance: 101 m gives 0.606,
    // rounded up to 1, so 60 s; 200 m gives 1.2, rounded up to 2, so 90 s. The tolerance covers
    // the time already run off.
    EXPECT_NEAR(countdown->RemainTime(), 30.0f + 30.0f * std::ceil(distance / 100.0f * 0.6f), 0.1f);
    EXPECT_FALSE(car->GetComponent<Vehicles::DestroyGameObject>()->Enabled()) << "kept while the job runs";

    const int before = Money();
    // Kept now, because the mission is over by the time the payment is compared.
    const int reward = missions->GetRewards();
    // Brought before the truck, where the camera, and so the water tower, looks.
    BringBeforeTheTruck(*car);
    auto* tower = truck->GetComponentInChildren<Vehicles::Firetruck::TankTowerControl>();
    EXPECT_EQ(tower->currentState, Vehicles::TankTowerState::PlayerControl);
    auto* cannon = truck->GetComponentInChildren<Vehicles::Firetruck::Cannon>();
    input.SetMouseButton(0, true);
    // The result is stored and asserted only after the button is up, so that the jet can be
    // measured while it still flows.
    const bool out = StepUntil([&] { return !fire->IsInFire(); }, 10.0f);
    EXPECT_FLOAT_EQ(cannon->Distance(), cannon->MaxDistance) << "the jet at full length while the button is held";
    input.SetMouseButton(0, false);
    ASSERT_TRUE(out) << "cooled " << fire->CurrentExtinguishDuration() << " s";
    StepSeconds(0.1f);
    EXPECT_FALSE(cannon->waterFlowObject->GameObject().ActiveSelf()) << "released, the jet is gone";
    EXPECT_FALSE(missions->CompareMission(dispatching->MissionKey()));
    EXPECT_EQ(Money(), before + reward);
    EXPECT_TRUE(Released(car));
    EXPECT_TRUE(StepUntil([&] { return dispatching->IsTargeted(); }, 5.0f)) << "the next job 4 s later";
}

// Leaving the truck does not end a job; walking away from it, or the truck going, does, without pay.
TEST_F(CityFiretruckTest, WalkingAwayFromTheTruckOrLosingItFailsTheJobAndReleasesItsCar) {
    auto* missions = Engine::FindObjectOfType<GUI::MissionManager>();
    // One balance serves both rounds, since neither may pay anything.
    const int before = Money();
    // Walking away comes first because it leaves the truck in place for the second round, which
    // destroys it.
    for (bool truckGone : {false, true}) {
        SCOPED_TRACE(truckGone ? "truck gone" : "walked away");
        ASSERT_NO_FATAL_FAILURE(GetIn());
        ASSERT_TRUE(StepUntil([&] { return dispatching->IsTargeted(); }, 5.0f));
        const Engine::Ref<Engine::GameObject> car = &dispatching->TargetFire()->GameObject();
        // The key and the car are copied out while the dispatcher exists; it sits on the truck and
        // goes with it in the second round.
        const int key = dispatching->MissionKey();
        TapKey(Engine::KeyCode::F);
        ASSERT_TRUE(StepUntil([&] { return !hub->driver; }, 8.0f));
        EXPECT_TRUE(missions->CompareMission(key)) << "leaving the truck does not end the job";

        if (truckGone) {
            Engine::Destroy(truck);
        } else {
            player->Transform().SetPosition(truck->Transform().Position() + glm::vec3(0.0f, 0.5f, 35.0f));
        }
        StepSeconds(0.2f);
        EXPECT_FALSE(missions->CompareMission(key));
        EXPECT_TRUE(Released(car));
        EXPECT_EQ(Money(), before);
        // The dispatcher was destroyed with the truck, so the check below must not read it.
        if (truckGone) break;
        // Longer than the four seconds a job takes to come, so a new one would have shown by now.
        StepSeconds(5.0f);
        EXPECT_FALSE(dispatching->IsTargeted()) << "no new job for a truck nobody drives";
    }
}

}  // namespace
}  // namespace App
