/*
 * Checks how an NPC's memory of blows answers questions about recent attacks, and when a blow adds
 * points to the player's wanted level. The tests hurt the NPC through its Health or raise an event
 * of its CarDriver, then read the tracker and the crime manager; no test hands a blow to the
 * tracker directly. Both keep their state from blow to blow, so loops over cases clear them first.
 * The theft has a fixture of its own because it needs the walking scene and a car that can be
 * entered.
 */
#include <string>

#include <gtest/gtest.h>

#include "ai/NavmeshWalker.h"
#include "ai/aggression/AggressionTracker.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::AI {
namespace {

using Player::CrimeManager;

// An NPC with its memory, the player, the wanted level (no decay), and the others who may hurt the NPC.
class AggressionTest : public Engine::EngineTest {
protected:
    AggressionTest() {
        Tags::DeclareAll();
        player = Tagged("Player", Tags::Player);
        crime = Engine::GameObject::Create("Crime")->AddComponent<CrimeManager>();
        crime->decreaseCriminalitySpeed = 0.0f;
        npc = Engine::GameObject::Create("Npc");
        health = npc->AddComponent<Health>();
        driver = npc->AddComponent<Vehicles::CarDriver>();
        // Created last, as a child of the NPC, so the Health and CarDriver on the parent exist by
        // the time the tracker starts in the step below.
        tracker = Engine::GameObject::Create("AI", &npc->Transform())->AddComponent<AggressionTracker>();
        Step();
    }

    Engine::GameObject* Tagged(const std::string& name, std::string_view tag) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetTag(tag);
        return object;
    }
    Engine::GameObject* CarDrivenBy(Engine::GameObject* driverObject) {
        Engine::GameObject* car = Tagged("Car", Tags::Vehicle);
        // The driver is written straight into the car without anybody sitting down; a null
        // argument gives a driverless car.
        car->AddComponent<Vehicles::VehicleComponents>()->driver = driverObject ? &driverObject->Transform() : nullptr;
        return car;
    }

    Engine::GameObject* player = nullptr;
    CrimeManager* crime = nullptr;
    Engine::GameObject* npc = nullptr;
    Health* health = nullptr;
    Vehicles::CarDriver* driver = nullptr;
    AggressionTracker* tracker = nullptr;
};

TEST_F(AggressionTest, BlowsAreRememberedAndOnlyThePlayersBecomeCrimes) {
    Engine::GameObject* officer = Tagged("Officer", Tags::Enemy);
    // The gun carries no tag and hangs below the player, yet its bullet is expected to cost him
    // points, so the aggressor has to be traced to its owner.
    Engine::GameObject* gun = Engine::GameObject::Create("Gun", &player->Transform());
    Engine::GameObject* dog = Tagged("Dog", Tags::Dog);
    struct Case {
        const char* name;
        int type;
        Engine::GameObject* aggressor;
        bool attacked, shot, punched, vehicleHit;
        float crime;
    };
    // A blow can be remembered without being a crime: a shot with no aggressor counts as an attack
    // but adds no points, while a laser, also without one, is put down to the player. A car hit is
    // remembered only with the player at the wheel. The weights are read from the crime manager,
    // so tuning them does not break the table.
    const Case cases[] = {
        {"the player's punch", DamageTypes::Punch, player, true, false, true, false, crime->punchPersonWeight},
        {"an officer's punch", DamageTypes::Punch, officer, true, false, true, false, 0.0f},
        {"the player's bullet", DamageTypes::Shot, gun, true, true, false, false, crime->shotPersonWeight},
        {"an officer's bullet", DamageTypes::Shot, officer, true, true, false, false, 0.0f},
        {"a shot with no aggressor", DamageTypes::Shot, nullptr, true, true, false, false, 0.0f},
        {"the player's laser beam", DamageTypes::Laser, nullptr, true, true, false, false, crime->shotPersonWeight},
        {"the player's car", DamageTypes::HitByVehicle, CarDrivenBy(player), true, false, false, true,
         crime->hitPersonByVehicleWeight},
        {"an NPC's car", DamageTypes::HitByVehicle, CarDrivenBy(officer), false, false, false, false, 0.0f},
        {"a driverless car", DamageTypes::HitByVehicle, CarDrivenBy(nullptr), false, false, false, false, 0.0f},
        {"a burn by the player", DamageTypes::Burn, player, true, false, false, false, 0.0f},
        {"a burn by another", DamageTypes::Burn, officer, false, false, false, false, 0.0f},
        {"a glide crash", DamageTypes::GlideCrash, nullptr, true, false, false, false, 0.0f},
        {"a dog's bite", DamageTypes::Bite, dog, true, false, false, false, 0.0f},
        {"untyped damage", DamageTypes::None, player, false, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No time passes between rows, so without this the previous blow would still fall within
        // the 30 seconds asked about.
        tracker->ResetStates();
        crime->SetCrime(0.0f);
        // Health is not restored between rows, so each costs one point more. The NPC has to
        // outlive the table, since a death at the player's hand adds kill points.
        health->ApplyDamage(1.0f, c.type, c.aggressor);
        EXPECT_EQ(tracker->AttackedRecently(30.0f), c.attacked);
        EXPECT_EQ(tracker->ShotRecently(30.0f), c.shot);
        EXPECT_EQ(tracker->PunchedRecently(30.0f), c.punched);
        EXPECT_EQ(tracker->HitByVehicleRecently(30.0f), c.vehicleHit);
        EXPECT_FLOAT_EQ(crime->CriminalityValue(), c.crime);
    }
}

TEST_F(AggressionTest, ADeathIsAKillOfThePlayersOnlyWhenHisBlowKilled) {
    struct Case {
        const char* name;
        bool ganster;
        bool byPlayer;
        float crime;
    };
    const Case cases[] = {
        {"killed by the player", false, true, crime->shotPersonWeight + crime->killPersonWeight},
        {"a gang member killed by the player", true, true, crime->shotPersonWeight + crime->killPersonGansterWeight},
        {"killed by an officer", false, false, 0.0f},
    };
    Engine::GameObject* officer = Tagged("Officer", Tags::Enemy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the NPC dead, so he is revived before he can be killed again.
        health->ResetHealth(1.0f);
        tracker->ResetStates();
        tracker->Ganster = c.ganster;
        crime->SetCrime(0.0f);
        // Twice the maximum kills in one blow, which is why the expected points hold one shot
        // weight plus one kill weight.
        health->ApplyDamage(health->MaxHealth() * 2.0f, DamageTypes::Shot, c.byPlayer ? player : officer);
        ASSERT_TRUE(health->Dead());
        EXPECT_FLOAT_EQ(crime->CriminalityValue(), c.crime);
    }
}

TEST_F(AggressionTest, AThrowOutIsRememberedButIsNoTheftWhenThePlayerDoesNotGetIn) {
    driver->OnKickedOutOffVehicle.Raise();
    EXPECT_TRUE(tracker->KickedOutOffVehicleRecently(1.0f));
    EXPECT_TRUE(tracker->AttackedRecently(1.0f));
    EXPECT_FLOAT_EQ(crime->CriminalityValue(), 0.0f);
}

TEST_F(AggressionTest, TheMemoryFadesByTheReadersIntervalAndARespawnWipesIt) {
    health->ApplyDamage(1.0f, DamageTypes::Shot, player);
    // The shot is now 10 s old, inside an interval of 30 but outside one of 9: the reader sets how
    // long a blow counts.
    StepSeconds(10.0f);
    EXPECT_TRUE(tracker->ShotRecently(30.0f));
    EXPECT_FALSE(tracker->ShotRecently(9.0f));

    ServiceLocator::SendMessage(MessageID::Player::Respawned);
    // An interval of 1000 s would still reach the old shot, so a false answer shows that it was
    // erased and did not merely fade.
    for (float interval : {1.0f, 30.0f, 1000.0f}) {
        EXPECT_FALSE(tracker->ShotRecently(interval));
        EXPECT_FALSE(tracker->AttackedRecently(interval));
    }
}

// The player takes the car an NPC drives: the NPC is thrown out, and that is a theft.
class AggressionTheftTest : public Engine::EngineTest {};

TEST_F(AggressionTheftTest, ThrowingAnNpcOutToTakeItsCarIsATheft) {
    Testing::BuildWalkingNpcScene(world);
    Engine::GameObject* player = Engine::FindWithTag(Tags::Player);
    auto* crime = Engine::GameObject::Create("Crime")->AddComponent<CrimeManager>();
    crime->decreaseCriminalitySpeed = 0.0f;
    Engine::GameObject& npc = Testing::MakeWalkingNpc({5.0f, 0.0f, 5.0f})->ComponentsRoot().GameObject();
    auto* npcDriver = npc.AddComponent<Vehicles::CarDriver>();
    auto* tracker = npc.Transform().Find("AI")->GameObject().AddComponent<AggressionTracker>();
    // Puts the car about 1.5 m from the player, so he can get in without a long walk.
    Vehicles::VehicleComponents* car =
        Testing::MakeFixtureCar(player->Transform().Position() + glm::vec3(1.4f, 0.0f, -0.4f));
    Step(3);
    npcDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::AI);
    Step(3);

    player->GetComponent<Vehicles::CarDriver>()->Run(false, false, false);
    for (int frame = 0; frame < 360 && npcDriver->Running(); ++frame) Step();
    ASSERT_FALSE(npcDriver->Running()) << "the NPC was never thrown out";
    EXPECT_TRUE(tracker->KickedOutOffVehicleRecently(10.0f));
    // The total equals the theft weight alone, so the throw-out itself must add no further points.
    EXPECT_FLOAT_EQ(crime->CriminalityValue(), crime->stealVehicleWeight);
}

}  // namespace
}  // namespace App::AI
