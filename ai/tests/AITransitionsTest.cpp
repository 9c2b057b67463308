/*
 * Steps a small scene with one NPC and a player, and checks which behaviour module the brain
 * leaves running and what loot a death drops. The fixture's constructor sets up the wanted level
 * and the scene, Npc() places the player and builds an NPC, and a test then deals blows, steps
 * frames and reads the enabled modules. The helpers reach the NPC through the shared brain
 * pointer, so loops over cases destroy one NPC before building the next. Derived fixtures pass a
 * callback that creates their services ahead of the scene.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AITransitions.h"
#include "ai/aggression/AggressionTracker.h"
#include "ai/modules/FleeAIModule.h"
#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/TaxiStopperAIModule.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/perception/AIScanner.h"
#include "ai/tests/fixtures/BrainNpc.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/CollectableGunLoadFactory.h"
#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/pickups/CollectableFactory.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/pickups/CollectableMoneyFactory.h"
#include "foundation/settings/ConfigContainer.h"
#include "foundation/settings/GameConfigScriptableObject.h"
#include "gui/missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/wanted/CrimeManager.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleModesHandler.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::AI {
namespace {

using Testing::BrainNpcSetup;

// The small walking scene with the wanted level (one star from 10, no decay) and a bystander whose blows
// are nobody's crime. The tests place one NPC at the origin and the player straight ahead of it.
class AITransitionsTest : public Engine::EngineTest {
protected:
    // Services the scene's first lookups must find are made before it.
    explicit AITransitionsTest(void (*servicesBeforeScene)() = nullptr) {
        // Runs first because a derived fixture's own constructor body starts only after this one
        // has built the scene. BuildMissions and BuildFactories are handed in this way.
        if (servicesBeforeScene) servicesBeforeScene();
        auto* crimeHolder = Engine::GameObject::Create("Crime");
        crime = crimeHolder->AddComponent<Player::CrimeManager>();
        crime->criminalityTresholds = {10.0f, 1000.0f, 2000.0f, 3000.0f};
        crime->decreaseCriminalitySpeed = 0.0f;
        Testing::BuildWalkingNpcScene(world);
        player = Engine::FindWithTag(Tags::Player);
        bystander = Engine::GameObject::Create("Bystander");
    }

    // Sets the player on the z axis before the NPC is built, so he is in place from its first
    // frame. Another call overwrites brain but leaves the earlier NPC standing at the origin,
    // unless the caller destroys it first.
    AITransitions* Npc(AITemperament temperament, GunType gun, float playerDistance) {
        player->Transform().SetPosition({0.0f, 0.0f, playerDistance});
        BrainNpcSetup setup;
        setup.temperament = temperament;
        setup.gunType = gun;
        setup.sight = Testing::AllAroundSight();
        brain = Testing::MakeBrainNpc({0.0f, 0.0f, 0.0f}, setup);
        return brain;
    }
    Health& NpcHealth() const { return *brain->ComponentsRoot().GameObject().GetComponent<Health>(); }
    template <class Module>
    bool Runs() const {
        return brain->GetComponent<Module>()->Enabled();
    }
    // The module that runs among those the decision picks from; "none" when none does.
    std::string Running() const {
        // The first enabled module wins, so "walk" also says that fleeing, fighting and shooting
        // are all off. A running module outside these four, such as the taxi customer's, still
        // reads as "none".
        if (Runs<FleeAIModule>()) return "flee";
        if (Runs<FightAIModule>()) return "fight";
        if (Runs<ShotAIModule>()) return "shot";
        if (Runs<FreeWalkAIModule>()) return "walk";
        return "none";
    }
    // That far ahead of the NPC, wherever it has walked to.
    void MovePlayerTo(float distance) {
        player->Transform().SetPosition(brain->ComponentsRoot().Position() + glm::vec3(0.0f, 0.0f, distance));
    }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // Seconds become frames at 60 a second, so 2.0 allows 120 steps. The condition is asked
        // before each step, so one that already holds costs no frame, and once more on return so
        // that the last step counts too.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame) Step();
        return done();
    }

    Player::CrimeManager* crime = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::GameObject* bystander = nullptr;
    AITransitions* brain = nullptr;
};

// Blows from a bystander: the NPC remembers them, and the player, whom it tracks, is whom it is after.
TEST_F(AITransitionsTest, TheModuleFollowsTemperamentAggressionDistanceAndWantedLevel) {
    enum class Blow { None, Punch, Shot };
    struct Case {
        const char* name;
        AITemperament temperament;
        GunType gun;
        Blow blow;
        float crime;
        float distance;
        const char* module;
    };
    // Some rows differ in a single input, so a failure points at one rule. The first two change
    // only the distance, 8 against 95, on either side of the 90 m limit; the two officer rows
    // without a blow change only the crime points, 50 against 0, on either side of the first star.
    const Case cases[] = {
        {"a fearful one punched flees", AITemperament::Fearful, GunType::Unknown, Blow::Punch, 0, 8, "flee"},
        {"nobody flees beyond 90 m", AITemperament::Fearful, GunType::Unknown, Blow::Punch, 0, 95, "none"},
        {"an unarmed brave one punched fights", AITemperament::Brave, GunType::Unknown, Blow::Punch, 0, 3, "fight"},
        {"an unarmed brave one shot at flees", AITemperament::Brave, GunType::Unknown, Blow::Shot, 0, 8, "flee"},
        {"an armed brave one shot at shoots", AITemperament::Brave, GunType::Pistol, Blow::Shot, 0, 15, "shot"},
        {"an armed attacker starts in melee within 10 m", AITemperament::Brave, GunType::Pistol, Blow::Punch, 0, 8,
         "fight"},
        {"nobody attacks beyond 90 m", AITemperament::Brave, GunType::Pistol, Blow::Punch, 0, 95, "none"},
        {"a fearful one never attacks, stars or not", AITemperament::Fearful, GunType::Pistol, Blow::None, 50, 15,
         "none"},
        {"an officer shoots a wanted player", AITemperament::Policeman, GunType::Pistol, Blow::None, 50, 15, "shot"},
        {"an officer leaves a player without stars alone", AITemperament::Policeman, GunType::Pistol, Blow::None, 0,
         15, "none"},
        {"an officer shot at shoots and never flees", AITemperament::Policeman, GunType::Pistol, Blow::Shot, 0, 15,
         "shot"},
        {"an unarmed officer shot at does not look for the player", AITemperament::Policeman, GunType::Unknown,
         Blow::Shot, 0, 3, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crime->SetCrime(c.crime);
        Npc(c.temperament, c.gun, c.distance);
        Step(2);
        if (c.blow != Blow::None)
            NpcHealth().ApplyDamage(1.0f, c.blow == Blow::Punch ? DamageTypes::Punch : DamageTypes::Shot, bystander);
        StepSeconds(1.0f);  // the perception's first look
        EXPECT_EQ(Running(), c.module);
        // Each row builds its NPC at the origin, so the old one has to be gone before the next is
        // made.
        Engine::DestroyImmediate(&brain->ComponentsRoot().GameObject());
    }
}

// Between 5 and 10 m the choice depends on what already runs. At 8 m the NPC starts in melee, at
// 12 m it changes to the gun, at 6 m it keeps the gun although 8 m had meant melee, and at 4 m it
// goes back to melee. The band keeps small moves from flipping the module.
TEST_F(AITransitionsTest, AnArmedAttackerShootsBeyond10MetresOnFootAndFightsBelow5OrAtAVehicle) {
    Npc(AITemperament::Brave, GunType::Pistol, 8.0f);
    Step(2);
    NpcHealth().ApplyDamage(1.0f, DamageTypes::Punch, bystander);
    StepSeconds(1.0f);
    ASSERT_EQ(Running(), "fight");

    MovePlayerTo(12.0f);
    Step();
    EXPECT_EQ(Running(), "shot") << "beyond 10 m on foot";
    MovePlayerTo(6.0f);
    Step();
    EXPECT_EQ(Running(), "shot") << "a shooter keeps shooting down to 5 m";
    MovePlayerTo(4.0f);
    Step();
    EXPECT_EQ(Running(), "fight") << "below 5 m";

    MovePlayerTo(12.0f);
    Step();
    ASSERT_EQ(Running(), "shot");
    // The gun was running at 12 m a moment ago, and the car stands 3 m aside and 12 m ahead of
    // where the NPC began, so what calls for melee now is the seat and not the range.
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({3.0f, 0.0f, 12.0f});
    player->GetComponent<Vehicles::CarDriver>()->RunDirectlySitting(*car);
    Step();
    EXPECT_EQ(Running(), "fight") << "the player in a vehicle is pulled out, not shot at";
}

// Calming down ends differently from never having attacked: the officer without stars in the table
// of cases stays at "none", while this one, already shooting, is passed on to free walking within
// two frames.
TEST_F(AITransitionsTest, AnOfficerCalmsDownToAStrollOnceThePlayerHasNoStars) {
    crime->SetCrime(50.0f);
    Npc(AITemperament::Policeman, GunType::Pistol, 15.0f);
    StepSeconds(1.0f);
    ASSERT_EQ(Running(), "shot");
    crime->SetCrime(0.0f);
    Step(2);
    EXPECT_EQ(Running(), "walk");
}

// The end of a ragdoll, as its helper tells it.
TEST_F(AITransitionsTest, NoShootingFor2Point5SecondsAfterARagdollUnlessThePlayerShootsTheNpc) {
    for (const bool playerShoots : {false, true}) {
        SCOPED_TRACE(playerShoots ? "shot by the player" : "left alone");
        // Far enough that the NPC, walking up to fight, stays beyond 10 m meanwhile.
        Npc(AITemperament::Brave, GunType::Pistol, 30.0f);
        Step(2);
        NpcHealth().ApplyDamage(1.0f, DamageTypes::Punch, bystander);
        // The punch comes before this event, so the NPC already has a reason to attack while it is
        // barred from shooting. The 2.5 seconds run from here.
        brain->ComponentsRoot().GameObject().GetComponent<Player::RagdollHelper>()->OnRaggdolled.Raise(false);
        StepSeconds(1.0f);
        EXPECT_EQ(Running(), "fight") << "blocked from shooting";
        if (playerShoots) {
            // No frame is stepped between the hit and the check, so the change of module has to
            // happen inside the damage call itself.
            NpcHealth().ApplyDamage(1.0f, DamageTypes::Shot, player);
            EXPECT_EQ(Running(), "shot") << "at once";
        } else {
            // The two waits close in on the limit: 1.0 + 1.3 gives 2.3 s, still blocked, and
            // another 0.3 gives 2.6 s, just past 2.5.
            StepSeconds(1.3f);
            EXPECT_EQ(Running(), "fight");
            StepSeconds(0.3f);
            EXPECT_EQ(Running(), "shot");
        }
        Engine::DestroyImmediate(&brain->ComponentsRoot().GameObject());
    }
}

TEST_F(AITransitionsTest, OnlyTheLaserOrThePlayersShotMakesAnArmedNpcShootBack) {
    struct Case {
        const char* name;
        int type;
        bool byPlayer;
        GunType gun;
        bool shootsBack;
    };
    const Case cases[] = {
        {"a laser hit names nobody", DamageTypes::Laser, false, GunType::Pistol, true},
        {"another's bullet", DamageTypes::Shot, false, GunType::Pistol, false},
        {"the player's bullet", DamageTypes::Shot, true, GunType::Pistol, true},
        {"unarmed", DamageTypes::Shot, true, GunType::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 6 m an armed attacker would start in melee by the distance rule, so a running shot
        // module shows the special answer to the hit and not the ordinary choice.
        Npc(AITemperament::Brave, c.gun, 6.0f);
        Step(2);
        // The laser row passes the bystander as aggressor and still expects return fire, so for a
        // laser the damage type decides, not who is named.
        NpcHealth().ApplyDamage(1.0f, c.type, c.byPlayer ? player : bystander);
        EXPECT_EQ(Runs<ShotAIModule>(), c.shootsBack) << "in the same frame as the hit";
        Engine::DestroyImmediate(&brain->ComponentsRoot().GameObject());
    }
}

TEST_F(AITransitionsTest, AResetDrawsACiviliansTemperamentAndAnOfficersGun) {
    AITransitions* civilian = Npc(AITemperament::Brave, GunType::Pistol, 30.0f);
    civilian->civil = true;
    std::set<AITemperament> drawn;
    // Forty draws make it very unlikely to miss one of the two: with even chances that is two in 2
    // to the power of 40. Comparing the whole set also shows that no draw made a policeman of him.
    for (int reset = 0; reset < 40; ++reset) {
        civilian->ResetStates();
        drawn.insert(civilian->temperament);
    }
    EXPECT_EQ(drawn, (std::set<AITemperament>{AITemperament::Brave, AITemperament::Fearful}));
    EXPECT_EQ(civilian->GetComponent<ShotAIModule>()->gunType, GunType::Pistol) << "a civilian's gun is authored";

    AITransitions* officer = Npc(AITemperament::Policeman, GunType::Pistol, 30.0f);
    officer->ResetStates();
    EXPECT_EQ(officer->temperament, AITemperament::Policeman);
    EXPECT_EQ(officer->GetComponent<ShotAIModule>()->gunType, GunType::Unknown) << "his gun module holds no gun";
}

// The officer's fight module pulls the player out of the vehicle; throwing him out is the arrest.
TEST_F(AITransitionsTest, AnOfficerPullingAWantedPlayerOutOfHisCarBustsHim) {
    crime->SetCrime(50.0f);
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({2.5f, 0.0f, 6.0f});
    auto* playerDriver = player->GetComponent<Vehicles::CarDriver>();
    playerDriver->RunDirectlySitting(*car);
    car->vehicleModesHandler->SetMode(Vehicles::VehicleMode::Player);
    Npc(AITemperament::Policeman, GunType::Pistol, 6.0f);
    Step(2);
    // Npc() moved the player's position after he took the seat, so this confirms that he still
    // counts as sitting before the officer sets to work.
    ASSERT_TRUE(playerDriver->SittingInVehicle());
    ASSERT_TRUE(StepUntil([&] { return Runs<FightAIModule>(); }, 2.0f)) << "a player in a vehicle is pulled out";
    ASSERT_TRUE(StepUntil([&] { return crime->Busted(); }, 20.0f));
    EXPECT_FALSE(playerDriver->SittingInVehicle());
}

// The self-inflicted hit is how the brain makes the driver angry; it is no crime of the player's.
TEST_F(AITransitionsTest, ADriverWhoseCarIsWreckedGetsOutAngryWithoutACrimeOfThePlayers) {
    Npc(AITemperament::Brave, GunType::Unknown, 30.0f);
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 5.0f});
    car->health = car->GameObject().AddComponent<Health>();
    auto* driver = brain->ComponentsRoot().GameObject().GetComponent<Vehicles::CarDriver>();
    driver->RunDirectlySitting(*car);
    Step(2);
    ASSERT_TRUE(driver->SittingInVehicle());
    // A fifth of the maximum is enough to drive him out, though a car at full health keeps four
    // fifths. The blow lands on the car and names the bystander, so what the tracker holds
    // afterwards comes from the brain and not from a direct hit on the NPC.
    car->health->ApplyDamage(car->health->MaxHealth() * 0.2f, DamageTypes::Shot, bystander);
    Step(2);
    auto* tracker = brain->GetComponent<AggressionTracker>();
    EXPECT_TRUE(tracker->AttackedRecently(1.0f));
    EXPECT_TRUE(tracker->ShotRecently(1.0f));
    EXPECT_FLOAT_EQ(crime->CriminalityValue(), 0.0f);
    EXPECT_TRUE(StepUntil([&] { return !driver->Running(); }, 10.0f)) << "he gets out";
}

// A customer of the player's passenger job, his vehicle standing by; the job service made before the scene.
class TaxiCustomerTest : public AITransitionsTest {
protected:
    // The callback makes the manager, but the pointer is stored only here: this class's members
    // are initialised after the base constructor, so a value written to missions earlier would be
    // overwritten by its nullptr default.
    TaxiCustomerTest() : AITransitionsTest(&BuildMissions) { missions = Engine::FindObjectOfType<GUI::MissionManager>(); }
    static void BuildMissions() { Engine::GameObject::Create("MissionManager")->AddComponent<GUI::MissionManager>(); }

    GUI::MissionManager* missions = nullptr;
};

TEST_F(TaxiCustomerTest, ACustomerWithoutHisVehicleOrHisJobStrollsOffAndAVanishedVehicleFailsTheJob) {
    for (const bool vehicleGone : {true, false}) {
        SCOPED_TRACE(vehicleGone ? "the vehicle is gone" : "the job ended");
        Npc(AITemperament::Brave, GunType::Unknown, 30.0f);
        Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({6.0f, 0.0f, 6.0f});
        const int key = missions->StartMission("Taxi", {});
        auto* taxi = brain->GetComponent<TaxiStopperAIModule>();
        // Vehicle and key are filled in before the module is enabled, because a customer who lacks
        // either is expected to switch off within a step.
        taxi->carRigidbody = car->GetComponent<Engine::Rigidbody>();
        taxi->targetHandle = car->passengerHandleTrigger ? car->passengerHandleTrigger : car->handleTrigger;
        taxi->missionKey = key;
        taxi->SetEnabled(true);
        Step(2);
        ASSERT_TRUE(taxi->Enabled()) << "he waits for his vehicle";

        // The job is still open when the vehicle vanishes, so in that pass the closed mission
        // checked below is the module's own doing. In the other pass the test has finished the job
        // itself, and what matters is that the stale key makes him give up.
        if (vehicleGone)
            Engine::DestroyImmediate(&car->GameObject());
        else
            missions->FinishMission(key, true);  // done by someone else: his key is stale now
        Step();
        EXPECT_FALSE(taxi->Enabled());
        EXPECT_TRUE(Runs<FreeWalkAIModule>());
        EXPECT_FALSE(missions->CompareMission(key)) << "a customer left without his vehicle fails the job";
        Engine::DestroyImmediate(&brain->ComponentsRoot().GameObject());
        if (!vehicleGone) Engine::DestroyImmediate(&car->GameObject());
    }
}

// The loot of a death, with factories of plain templates and money dropped at every death.
class DeathLootTest : public AITransitionsTest {
protected:
    static constexpr int KillMoney = 7;

    static constexpr int HealBoxName = 1;
    static constexpr int ArmorName = 2;

    // The factories are made inside the base constructor, ahead of the scene, but the scene's
    // configuration can be looked up only once that constructor is done, hence in this body.
    DeathLootTest() : AITransitionsTest(&BuildFactories) {
        // The scene's own game configuration, changed for the test.
        GameConfigScriptableObject& config = *Engine::FindObjectOfType<ConfigContainer>()->GameConfig();
        config.killMoneyPercentage = 100;
        // Equal bounds leave one possible amount, so a test can compare it with 7 exactly.
        config.minKillMoney = config.maxKillMoney = KillMoney;
    }
    static void BuildFactories() {
        auto* services = Engine::GameObject::Create("LootServices");
        services->AddComponent<HealBoxFactory>()->prefab = Item("HealBox", HealBoxName);
        services->AddComponent<CollectableArmorFactory>()->prefab = Item("Armor", ArmorName);
        services->AddComponent<CollectableMoneyFactory>()->prefab =
            std::make_shared<Engine::Template>("Money", [](Engine::GameObject& root) { root.AddComponent<CollectableMoney>(); });
        auto guns = std::make_shared<GunPrefabsScriptableObject>();
        guns->weaponLauncherPrefabs.push_back({GunType::Pistol, Item("Pistol", 0)});
        guns->collectableGunLoadPrefabs.push_back(
            {GunType::Pistol, std::make_shared<Engine::Template>("PistolLoad", [](Engine::GameObject& root) {
                 root.AddComponent<Combat::CollectableGunLoad>()->gunLoad = {GunType::Pistol, 12, 24};
             })});
        services->AddComponent<PrefabsContainer>()->gunPrefabs = guns;
        services->AddComponent<Combat::CollectableGunLoadFactory>();
    }
    // A pick-up known by its name id.
    static std::shared_ptr<Engine::Template> Item(const char* name, int nameID) {
        return std::make_shared<Engine::Template>(name, [nameID](Engine::GameObject& root) {
            root.AddComponent<CollectableItem>()->nameID = nameID;
        });
    }
    static std::size_t Count(int nameID) {
        std::size_t count = 0;
        // The search by base type also returns money and gun loads. Their templates set no name
        // id, so they are left out by type and not by id.
        for (const CollectableItem* item : Engine::FindObjectsOfType<CollectableItem>())
            if (item->nameID == nameID && !dynamic_cast<const CollectableMoney*>(item) &&
                !dynamic_cast<const Combat::CollectableGunLoad*>(item))
                ++count;
        return count;
    }
    // Kills the NPC that many times, reviving it in between.
    void Kill(int times) {
        // The step gives each death a frame to play out, and ResetHealth brings the NPC back so
        // that the next Kill() is a fresh death. Loot is not cleared, so the drops of all deaths
        // add up in the world.
        for (int death = 0; death < times; ++death) {
            NpcHealth().Kill(DamageTypes::Shot);
            Step();
            NpcHealth().ResetHealth(1.0f);
        }
    }
};

// The fixture asks for money at every death, so an empty list after five of them shows that the
// missing gun stops it, not chance.
TEST_F(DeathLootTest, AnUnarmedNpcDropsNothing) {
    Npc(AITemperament::Brave, GunType::Unknown, 30.0f);
    Step();
    Kill(5);
    EXPECT_TRUE(Engine::FindObjectsOfType<CollectableMoney>().empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Combat::CollectableGunLoad>().empty());
    EXPECT_EQ(Count(HealBoxName), 0u);
    EXPECT_EQ(Count(ArmorName), 0u);
}

// Twenty deaths: money every time at its side, ammunition for his gun about two in five times at the other
// side, a heal box or else armor at the body.
TEST_F(DeathLootTest, AnArmedNpcDropsMoneyAmmunitionAndAHealBoxOrArmor) {
    constexpr int Deaths = 20;
    Npc(AITemperament::Policeman, GunType::Pistol, 30.0f);
    Step();
    const glm::vec3 body = brain->ComponentsRoot().Position();
    Kill(Deaths);

    const auto money = Engine::FindObjectsOfType<CollectableMoney>();
    ASSERT_EQ(money.size(), static_cast<std::size_t>(Deaths));
    EXPECT_EQ(money.front()->value, KillMoney);
    EXPECT_NEAR(glm::distance(money.front()->Transform().Position(), body + glm::vec3(0.4f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    const auto loads = Engine::FindObjectsOfType<Combat::CollectableGunLoad>();
    // The drop is random, so only loose bounds are checked. At two in five, 20 deaths give about 8
    // loads; none at all has a chance of 0.6 to the power of 20, some 4 in 100,000, and one at
    // every death is rarer still.
    EXPECT_GT(loads.size(), 0u);
    EXPECT_LT(loads.size(), static_cast<std::size_t>(Deaths));
    for (const Combat::CollectableGunLoad* load : loads) {
        EXPECT_EQ(load->gunLoad.gunType, GunType::Pistol);
        EXPECT_NEAR(glm::distance(load->Transform().Position(), body - glm::vec3(0.4f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    }
    const std::size_t healBoxes = Count(HealBoxName);
    const std::size_t armors = Count(ArmorName);
    EXPECT_GT(healBoxes, 0u);
    EXPECT_LE(healBoxes + armors, static_cast<std::size_t>(Deaths)) << "one of the two at most per death";
}

}  // namespace
}  // namespace App::AI
