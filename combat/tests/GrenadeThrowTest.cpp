/*
 * Drives grenade and molotov throws through the keyboard and checks selection, ammunition, the
 * flung object and the name its damage carries. The fixture fills the prefab catalogue and leaves
 * the player out; a test first writes counts into the save, then spawns the player, whose throw
 * controller picks its throwable at the start. A throw runs over several frames, so tests step
 * until the controller stops and then compare the save and the world.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/guns/Damage.h"
#include "combat/guns/Explosion.h"
#include "combat/shooting/WeaponInventory.h"
#include "combat/tests/fixtures/BurnableTargets.h"
#include "combat/tests/fixtures/KeyboardPlayerGround.h"
#include "combat/throwables/GrenadeMesh.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/throwables/MolotovExplosion.h"
#include "foundation/catalogues/PrefabsContainer.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CharacterModesHandler.h"
#include "player/RagdollHelper.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App::Combat {
namespace {

// The player on a ground with the throwables of the catalogue: a grenade whose payload blows up 3 s after the
// throw and a molotov; keys as on the desktop.
class GrenadeThrowTest : public App::Testing::PlayerTestScene {
protected:
    GrenadeThrowTest() : PlayerTestScene(false) {
        Testing::BuildKeyboardPlayerGround();
        auto blast = std::make_shared<Engine::Template>("Blast", [](Engine::GameObject& root) {
            root.AddComponent<Explosion>();
        });
        // The lambda holds its own shared pointer to the blast template, which keeps it alive
        // after this constructor returns.
        auto grenade = std::make_shared<Engine::Template>("Grenade", [blast](Engine::GameObject& root) {
            root.AddComponent<Engine::Rigidbody>();
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            auto* payload = root.AddComponent<Damage>();
            payload->SetExplosive(true);
            payload->SetExplosionRadius(5.0f);
            payload->SetHitedActive(false);
            payload->SetTimeActive(3.0f);
            payload->SetDamage(150);
            payload->SetEffect(blast);
        });
        auto molotov = std::make_shared<Engine::Template>("Molotov", [](Engine::GameObject& root) {
            root.AddComponent<Engine::Rigidbody>();
            root.AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            root.AddComponent<MolotovExplosion>();
        });
        auto* catalogue = Engine::GameObject::Create("Prefabs")->AddComponent<PrefabsContainer>();
        catalogue->gunPrefabs = std::make_shared<GunPrefabsScriptableObject>();
        catalogue->gunPrefabs->grenadePrefabs = {{GunType::Grenade, grenade}, {GunType::Molotov, molotov}};
    }

    // Returns the live record and not a copy, so assignments change what the thrower sees. The
    // save service and the record for the type must exist, as neither is checked.
    static SaveSystem::GunSaveEntity& SaveOf(GunType type) {
        return *ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().GetGunSave(type);
    }
    // Changes the records in memory only; call it before SpawnPlayer when the choice at the start
    // matters.
    static void Carry(int grenades, int molotovs) {
        SaveOf(GunType::Grenade).ammo = grenades;
        SaveOf(GunType::Molotov).ammo = molotovs;
    }

public:
    // Public along with the player because the interrupt functions receive a plain
    // GrenadeThrowTest&. A test body is a derived class and may not reach protected members
    // through a reference to the base.
    GrenadeThrowController& Thrower() { return *player->GetComponent<GrenadeThrowController>(); }

protected:
    Player::CharacterMode Mode() { return player->GetComponent<Player::CharacterModesHandler>()->GetRunningMode(); }
    // Until the release or the cancel.
    bool FinishThrow() {
        // A throw that never started meets the condition too, so success here does not mean that
        // anything was thrown; callers check the ammunition for that.
        return StepUntil([&] { return !Thrower().Running(); }, 2.0f);
    }

public:
    Engine::GameObject* player = nullptr;
};

// When both kinds are left, the molotov wins over the grenade, and with nothing left the selection
// is Unknown. The counts are set before each spawn because the choice is made as the player
// starts.
TEST_F(GrenadeThrowTest, TheLastThrowableLeftIsSelectedAtStart) {
    struct Case {
        int grenades, molotovs;
        GunType selected;
    };
    const Case cases[] = {
        {2, 1, GunType::Molotov},
        {2, 0, GunType::Grenade},
        {0, 0, GunType::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grenades << " grenades, " << c.molotovs << " molotovs");
        Carry(c.grenades, c.molotovs);
        player = SpawnPlayer();
        EXPECT_EQ(Thrower().grenadeType, c.selected);
        for (const auto& model : Thrower().GrenadeMeshes()) EXPECT_FALSE(model->GameObject().ActiveSelf());
        // Removed at once, so the next case starts with a fresh controller and a single player in
        // the world.
        Engine::World::Current().DestroyImmediate(player);
    }
}

// H throws: the wind-up shows the bottle in the hand, the release takes one from the save and flings a pooled
// molotov along the view, in the thrower's name.
TEST_F(GrenadeThrowTest, AThrowSpendsOneAtTheReleaseAndFlingsAPooledCopyInTheThrowersName) {
    // Two molotovs, so that one remains after the throw and spending one can be told from clearing
    // the count.
    Carry(0, 2);
    player = SpawnPlayer();
    TapKey(Engine::KeyCode::H);
    ASSERT_TRUE(Thrower().Running());
    EXPECT_EQ(Mode(), Player::CharacterMode::Grenade);
    ASSERT_NE(Thrower().ActiveGrenadeMesh(), nullptr);
    EXPECT_EQ(Thrower().ActiveGrenadeMesh()->grenadeType, GunType::Molotov);
    EXPECT_TRUE(Thrower().ActiveGrenadeMesh()->GameObject().ActiveSelf());
    EXPECT_EQ(SaveOf(GunType::Molotov).ammo, 2) << "nothing is spent before the release";

    ASSERT_TRUE(FinishThrow());
    EXPECT_EQ(Mode(), Player::CharacterMode::Default);
    EXPECT_EQ(Thrower().ActiveGrenadeMesh(), nullptr);
    EXPECT_EQ(SaveOf(GunType::Molotov).ammo, 1);
    // Overwrites the count in memory and reads the record back. Getting 1 and not 7 shows that the
    // release had stored the new count.
    SaveOf(GunType::Molotov).ammo = 7;
    SaveOf(GunType::Molotov).Load();
    EXPECT_EQ(SaveOf(GunType::Molotov).ammo, 1) << "the count was written to the store";

    Step(2);  // the push comes with the next physics step
    auto* thrown = Engine::FindObjectOfType<MolotovExplosion>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->owner.Get(), player);
    EXPECT_GT(glm::length(thrown->GetComponent<Engine::Rigidbody>()->Velocity()), 1.0f);
}

TEST_F(GrenadeThrowTest, AGrenadesBlastHurtsInTheThrowersName) {
    Carry(1, 0);
    player = SpawnPlayer();
    TapKey(Engine::KeyCode::H);
    ASSERT_TRUE(FinishThrow());
    auto* grenade = Engine::FindObjectOfType<Damage>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(grenade->Owner(), player);
    // Uses up 1 s of the 3 s fuse, letting the grenade travel before the bystander is placed
    // beside it. About 2 s remain, within the 3 s allowed for the wait below.
    StepSeconds(1.0f);
    HumanFireManager* bystander =
        Testing::MakeBurnablePerson("Bystander", grenade->Transform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    std::vector<Engine::GameObject*> agressors;
    // Subscribed before the explosion, so the very first hit is recorded.
    bystander->GetComponent<Health>()->OnDamage.Add([&](float, int type, Engine::GameObject* from) {
        EXPECT_EQ(type, DamageTypes::Shot);
        agressors.push_back(from);
    });
    ASSERT_TRUE(StepUntil([&] { return Engine::FindObjectOfType<Explosion>() != nullptr; }, 3.0f));
    // One entry and no more: the bystander, 1 away in a radius of 5, is hit a single time, and the
    // hit names the thrower and not the grenade.
    EXPECT_EQ(agressors, std::vector<Engine::GameObject*>{player});
    EXPECT_EQ(SaveOf(GunType::Grenade).ammo, 0);
}

// Covers a throw refused for lack of ammunition and two cancelled in the wind-up. Since spending
// happens at the release, a cancelled throw must leave both counts as they were.
TEST_F(GrenadeThrowTest, AThrowStartsOnlyWithAThrowableLeftAndEndsWithoutSpendingWhenInterrupted) {
    struct Case {
        const char* name;
        int grenades, molotovs;
        bool starts;
        void (*interrupt)(GrenadeThrowTest&);
    };
    const Case cases[] = {
        {"none left", 0, 0, false, nullptr},
        {"a fall during the wind-up", 1, 1, true,
         [](GrenadeThrowTest& test) { test.player->GetComponent<Player::RagdollHelper>()->SetRagdolled(true); }},
        {"the selection changed before the release", 1, 1, true,
         [](GrenadeThrowTest& test) { test.Thrower().grenadeType = GunType::Grenade; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Carry(c.grenades, c.molotovs);
        player = SpawnPlayer();
        // Forces the selection whatever the start chose. The empty case then proves that a
        // selected kind with no ammunition does not start a throw, and the last case has something
        // to change from.
        Thrower().grenadeType = GunType::Molotov;
        TapKey(Engine::KeyCode::H);
        EXPECT_EQ(Thrower().Running(), c.starts);
        if (c.interrupt) c.interrupt(*this);
        EXPECT_TRUE(FinishThrow());
        // Waits past the end of the throw, so that a late release would still show up in the
        // counts or as an object in the world.
        StepSeconds(0.5f);
        EXPECT_EQ(SaveOf(GunType::Molotov).ammo, c.molotovs);
        EXPECT_EQ(SaveOf(GunType::Grenade).ammo, c.grenades);
        EXPECT_EQ(Engine::FindObjectOfType<MolotovExplosion>(), nullptr);
        EXPECT_EQ(Engine::FindObjectOfType<Damage>(), nullptr);
        EXPECT_EQ(Thrower().ActiveGrenadeMesh(), nullptr);
        Engine::World::Current().DestroyImmediate(player);
    }
}

TEST_F(GrenadeThrowTest, TheInventorySwitchesAmongTheThrowablesLeft) {
    struct Case {
        int grenades, molotovs;
        GunType from, to;
    };
    // The target depends on what is left: an empty kind is skipped, the only kind left stays
    // selected, and with none left the selection becomes Unknown.
    const Case cases[] = {
        {0, 3, GunType::Grenade, GunType::Molotov},
        {2, 3, GunType::Molotov, GunType::Grenade},
        {2, 0, GunType::Grenade, GunType::Grenade},
        {0, 0, GunType::Molotov, GunType::Unknown},
    };
    // One player serves all the cases, so each sets the counts and the current kind itself before
    // switching.
    Carry(0, 0);
    player = SpawnPlayer();
    auto* inventory = player->GetComponent<WeaponInventory>();
    for (const Case& c : cases) {
        Carry(c.grenades, c.molotovs);
        Thrower().grenadeType = c.from;
        inventory->SwitchGrenade();
        EXPECT_EQ(Thrower().grenadeType, c.to) << c.grenades << " grenades, " << c.molotovs << " molotovs";
    }
    // The last molotov thrown, the inventory moves on to what is left.
    Carry(1, 1);
    Thrower().grenadeType = GunType::Molotov;
    TapKey(Engine::KeyCode::H);
    ASSERT_TRUE(FinishThrow());
    // The throw took the molotovs from 1 to 0. A single frame later the selection has moved to the
    // grenade, this time without a call to SwitchGrenade from the test.
    Step();
    EXPECT_EQ(Thrower().grenadeType, GunType::Grenade);
}

}  // namespace
}  // namespace App::Combat
