/*
 * Takes a player through switching guns, picking them up, keeping them in the save and shooting
 * with them. Ownership and stored ammunition live in the save, the selected gun in the
 * ShotController's gunType, and the WeaponInventory moves the selection along the owned guns. The
 * fixture spawns the player on first use, so a test can fill the save before the player reads it.
 * ReloadScene builds the surroundings again and drops the old player, so the next access spawns
 * one that knows only what was saved.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ai/SmartPooler.h"
#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponLauncher.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/IMovementBlocker.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/health/Health.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterModesHandler.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Combat {
namespace {

using SaveSystem::SaveEntities;

// Holds the player in place as the magic shield does.
class TestBlocker : public Engine::Behaviour, public IMovementBlocker {
public:
    // Starts as true, so the blocker takes effect as soon as it is added.
    bool blocked = true;
    bool IsMovementBlocked() const override { return blocked; }
};

// The smallest armed scene: what the player needs around it (the save tree, the camera, the crosshair with its
// virtual target), a gun catalogue of a one-shot pistol and an automatic shotgun and the pools.
class PlayerGunTest : public Testing::PlayerTestScene {
protected:
    // The building is a method of its own so that ReloadScene can run the same steps for the
    // second scene.
    PlayerGunTest() : PlayerTestScene(false) { BuildScene(); }

    void BuildScene() {
        Testing::BuildPlayerSurroundings();
        Engine::GameObject::Create("Pool")->AddComponent<AI::SmartPooler>();
        Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
        auto* catalogue = Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsContainer>();
        catalogue->gunPrefabs = std::make_shared<GunPrefabsScriptableObject>();
        catalogue->gunPrefabs->weaponLauncherPrefabs = {{GunType::Pistol, Launcher(GunType::Pistol, false)},
                                                        {GunType::Shotgun, Launcher(GunType::Shotgun, true)}};
        auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::BoxCollider>();
        // The top face lies at y = 0, as the 1 m box is centred half a metre below it.
        ground->SetSize({200.0f, 1.0f, 200.0f});
        ground->Transform().SetPosition({0.0f, -0.5f, 0.0f});
        MakeControls();
    }

    // Makes a gun template with a bullet template of its own. The inner builder captures by value,
    // so the gun's template keeps its bullet alive after this method has returned.
    std::shared_ptr<Engine::Template> Launcher(GunType type, bool automatic) {
        auto bullet = std::make_shared<Engine::Template>("Bullet", [](Engine::GameObject& root) {
            root.AddComponent<RayShoot>()->SetDamage(25);
        });
        return std::make_shared<Engine::Template>("Gun", [=](Engine::GameObject& root) {
            auto* launcher = root.AddComponent<WeaponLauncher>();
            launcher->SetGunType(type);
            launcher->SetIsAutomat(automatic);
            launcher->SetMissile(bullet);
            launcher->SetOnActive(true);
            launcher->SetFireRate(0.05f);
            // Without spread each ray goes where the gun points, so the number of hits does not
            // hang on chance.
            launcher->SetSpread(0.0f);
            auto* muzzle = Engine::GameObject::Create("Muzzle", &root.Transform());
            launcher->SetMissileOuter({&muzzle->Transform()});
        });
    }

    Engine::GameObject& Player() {
        // Spawns at the first call and returns the same player until ReloadScene clears the
        // pointer. Inventory and Shots go through here, so they can be what brings the player into
        // the scene.
        if (!player) player = SpawnPlayer();
        return *player;
    }
    WeaponInventory& Inventory() { return *Player().GetComponent<WeaponInventory>(); }
    ShotController& Shots() { return *Player().GetComponent<ShotController>(); }
    // Looked up at each call instead of being kept, so code after a reload gets the entity
    // registered at that time.
    static SaveSystem::PlayerSaveEntity& Save() { return ServiceLocator::Get<SaveEntities>()->PlayerSave(); }

    // Sets the flag in memory only: it neither clears other guns nor calls Save on the entity.
    static void Own(std::initializer_list<GunType> guns) {
        for (GunType gun : guns) Save().GetGunSave(gun)->buyed = true;
    }

    // The same run's next scene over the same store, with the player spawned anew.
    void ReloadScene() {
        world.Scenes().Register("Again", [this](Engine::Scene&) { BuildScene(); });
        world.Scenes().LoadScene("Again");
        // The old pointer belongs to the scene just replaced; clearing it makes the next Player
        // call spawn into the new one.
        player = nullptr;
    }

    Engine::GameObject* player = nullptr;
};

TEST_F(PlayerGunTest, SwitchingWalksTheOwnedGunsInTheSavesOrderAndWraps) {
    struct Case {
        // The first case lists the shotgun before the pistol while the expected walk starts with
        // the pistol, which shows that the order of buying does not count.
        std::vector<GunType> owned;
        std::vector<GunType> forward;  // after each SwitchGun from unarmed
        GunType backFromUnarmed;
    };
    const std::vector<Case> cases{
        {{GunType::Shotgun, GunType::Pistol}, {GunType::Pistol, GunType::Shotgun, GunType::Unknown}, GunType::Shotgun},
        {{}, {GunType::Unknown}, GunType::Unknown},
    };
    for (const Case& c : cases) {
        // Both cases share one save and one player. The flags of the previous case are cleared
        // here, and the inventory has to notice changes made after the player was spawned.
        for (auto& [type, gun] : Save().guns) gun->buyed = false;
        for (GunType gun : c.owned) Own({gun});
        WeaponInventory& inventory = Inventory();
        Shots().gunType = GunType::Unknown;
        for (GunType expected : c.forward) {
            inventory.SwitchGun();
            EXPECT_EQ(Shots().gunType, expected);
        }
        Shots().gunType = GunType::Unknown;
        // Going back from unarmed wraps to the last gun, so with two guns the walk is shotgun,
        // pistol, unarmed. With no guns it stays unarmed and the remaining steps are skipped.
        inventory.SwitchGunBack();
        EXPECT_EQ(Shots().gunType, c.backFromUnarmed);
        if (c.owned.empty()) continue;
        inventory.SwitchGunBack();
        EXPECT_EQ(Shots().gunType, GunType::Pistol);
        inventory.SwitchGunBack();
        EXPECT_EQ(Shots().gunType, GunType::Unknown) << "before the first gun comes unarmed";
    }
}

TEST_F(PlayerGunTest, NoSwitchWhileMovementIsBlocked) {
    Own({GunType::Pistol});
    auto* blocker = Player().AddComponent<TestBlocker>();
    Inventory().SwitchGun();
    EXPECT_EQ(Shots().gunType, GunType::Unknown);
    // The same switch must now succeed, which shows that the blocker alone had held it back.
    blocker->blocked = false;
    Inventory().SwitchGun();
    EXPECT_EQ(Shots().gunType, GunType::Pistol);
}

TEST_F(PlayerGunTest, SelectedGunTakesOverFromTheFistsAndUnarmedPutsItAway) {
    Own({GunType::Pistol});
    auto* modes = Player().GetComponent<Player::CharacterModesHandler>();
    Inventory().SwitchGun();
    // The selection is made at once, but the running mode is checked only after a frame; the
    // weapon object gets another half second to appear.
    Step();
    EXPECT_EQ(modes->GetRunningMode(), Player::CharacterMode::Gun);
    StepSeconds(0.5f);
    EXPECT_TRUE(Shots().GetWeapon()->GetGameObject().ActiveSelf());
    Inventory().SwitchGun();
    Step();
    EXPECT_EQ(modes->GetRunningMode(), Player::CharacterMode::Default);
    // The pistol is asked for by type here, because no gun is selected any more.
    EXPECT_FALSE(Shots().GetWeapon(GunType::Pistol)->GetGameObject().ActiveSelf());
}

TEST_F(PlayerGunTest, PickUpsUnlockOrRefillAndTheSaveKeepsThemAcrossAReload) {
    // The save already holds the load's ammunition of a gun not owned (sold, or a clean store's values): only
    // the unlock differs, and it must still reach the store.
    SaveSystem::GunSaveEntity& pistolSave = *Save().GetGunSave(GunType::Pistol);
    pistolSave.ammo = 10;
    pistolSave.ammoReserve = 20;
    pistolSave.Save(false);
    Own({GunType::Shotgun});
    Save().GetGunSave(GunType::Shotgun)->ammo = 4;
    Save().GetGunSave(GunType::Shotgun)->ammoReserve = 6;
    Save().GetGunSave(GunType::Shotgun)->Save(false);

    int unlocked = 0;
    int refilled = 0;
    // This first use of the inventory spawns the player, so the save must be complete by now. The
    // handlers are added before any load arrives.
    Inventory().OnCollectWeapon.Add([&](const GunLoad&, IWeapon*) { ++unlocked; });
    Inventory().OnCollectAmmo.Add([&](const GunLoad&, IWeapon*) { ++refilled; });
    Step();
    // The pistol is not owned, so its load unlocks it with 10 in the clip and 20 in reserve. The
    // shotgun is owned with 4 and 6, so its whole load goes to the reserve: 6 + 10 + 20 = 36.
    Inventory().AddLoad({GunType::Pistol, 10, 20});
    Inventory().AddLoad({GunType::Shotgun, 10, 20});
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(refilled, 1);
    EXPECT_EQ(Shots().GetWeapon(GunType::Shotgun)->GetAmmo(), 4) << "a refill leaves the clip";
    EXPECT_EQ(Shots().GetWeapon(GunType::Shotgun)->GetAmmoReserve(), 36);

    ReloadScene();
    EXPECT_TRUE(Save().GetGunSave(GunType::Pistol)->buyed);
    EXPECT_EQ(Inventory().OwnedGuns(), (std::vector<GunType>{GunType::Pistol, GunType::Shotgun}));
    // Ownership is checked right after the spawn, the ammunition of the weapons only after a
    // frame.
    Step();
    EXPECT_EQ(Shots().GetWeapon(GunType::Pistol)->GetAmmo(), 10);
    EXPECT_EQ(Shots().GetWeapon(GunType::Pistol)->GetAmmoReserve(), 20);
    EXPECT_EQ(Shots().GetWeapon(GunType::Shotgun)->GetAmmo(), 4);
    EXPECT_EQ(Shots().GetWeapon(GunType::Shotgun)->GetAmmoReserve(), 36);
}

TEST_F(PlayerGunTest, WalkingIntoAGunLoadCollectsItOnce) {
    Player();
    Engine::Template pickUp("GunLoad", [](Engine::GameObject& root) {
        root.SetTag(Tags::GunLoad);
        auto* trigger = root.AddComponent<Engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        // The trigger is 2 m high with its centre at 1 m, so it stands upwards from the item's
        // root.
        trigger->SetSize({1.0f, 2.0f, 1.0f});
        trigger->SetCenter({0.0f, 1.0f, 0.0f});
        root.AddComponent<CollectableGunLoad>()->gunLoad = {GunType::Pistol, 7, 14};
    });
    int collected = 0;
    // Called through Player first, so that there is a position to put the item at. It overlaps the
    // player from the start, and the handler is added before the first step so the pick-up cannot
    // be missed.
    auto* item = Engine::Instantiate(pickUp, Player().Transform().Position());
    item->GetComponent<CollectableGunLoad>()->Collected.Add([&](CollectableItem*) { ++collected; });
    // A Ref turns false once its object is destroyed, whereas the raw item pointer could not be
    // asked afterwards.
    const Engine::Ref<Engine::GameObject> handle(item);
    StepSeconds(0.5f);
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Inventory().OwnedGuns(), std::vector<GunType>{GunType::Pistol});
    EXPECT_EQ(Shots().GetWeapon(GunType::Pistol)->GetAmmo(), 7);
    EXPECT_EQ(Shots().GetWeapon(GunType::Pistol)->GetAmmoReserve(), 14);
}

// The road of a gunshot: Attack reaches the gun module, which turns to the crosshair's target and fires; the
// ray takes Shot damage off the humanoid there, and an empty clip reloads from the reserve.
TEST_F(PlayerGunTest, ShotsAtTheCrosshairTakeTheHumanoidDownAndReloadFromTheReserve) {
    auto* enemy = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 6.0f},
                                      Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
    enemy->SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(*enemy, Layers::Enemy);
    auto* health = enemy->GetComponent<Health>();
    // At 25 a hit, 150 takes six plain hits. The clip of 3 set below is too small for that, so the
    // enemy can fall only after a reload.
    health->SetMaxHealth(150.0f);
    health->ResetHealth(1.0f);
    Own({GunType::Pistol});
    Inventory().SwitchGun();
    StepSeconds(0.5f);
    IWeapon* pistol = Shots().GetWeapon();
    ASSERT_NE(pistol, nullptr);
    pistol->SetAmmo(3);
    pistol->SetAmmoReserve(10);

    // The button stays down for half a second and still costs a single round, leaving 2 of 3.
    Press(InputUtils::Attack);
    StepSeconds(0.5f);
    EXPECT_EQ(pistol->GetAmmo(), 2) << "a one-shot gun fires once per press";
    Release(InputUtils::Attack);
    Step();
    // The limit of 30 presses keeps the loop from running on if the shots miss. The enemy's death
    // ends it earlier.
    for (int press = 0; press < 30 && !health->Dead(); ++press) {
        Tap(InputUtils::Attack);
        StepSeconds(0.2f);
        // The held press and the taps 0 and 1 have used the 3 rounds. After 1.2 s the reload has
        // moved the whole reserve of 10 into the clip.
        if (press == 1) {
            EXPECT_EQ(pistol->GetAmmo(), 0);
            StepSeconds(1.2f);
            EXPECT_EQ(pistol->GetAmmo(), 10);
            EXPECT_EQ(pistol->GetAmmoReserve(), 0);
        }
    }
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Shot);
}

}  // namespace
}  // namespace App::Combat
