/*
 * Checks how worn armor soaks up damage and stays in step with the player's save. The armor is a
 * fraction kept in the save, with 1 worth 200 points; AbsorbDamage returns the part of a hit that
 * gets through and writes the lower fraction back. The armor takes its starting value from the
 * save, so each test begins with WearArmor, which fills the save before it makes the player.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/health/IDamageBlocker.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/fixtures/PickupScene.h"

namespace App::Player {
namespace {

class Shield : public Engine::Behaviour, public IDamageBlocker {
public:
    bool IsDamageBlocked(float) override { return up; }
    bool up = false;
};

class ArmorTest : public Testing::PickupScene {
protected:
    // The player's armor as saved before the player is made.
    Armor& WearArmor(float fraction) {
        PlayerSave().armor = fraction;
        PlayerSave().Save(false);
        MakePlayer();
        mesh = Engine::GameObject::Create("ArmorMesh", &armor->Transform());
        armor->armorMesh = mesh;
        // The mesh is attached only after the player is made, so this step is what lets the armor
        // hide it when the fraction is zero.
        Step();
        return *armor;
    }

    Engine::GameObject* mesh = nullptr;
};

TEST_F(ArmorTest, AbsorbsUpToItsCapacityAndLetsTheRestThrough) {
    struct Case {
        float armor;
        float damage;
        float passes;
        float armorLeft;
    };
    const Case cases[] = {
        {1.0f, 100.0f, 0.0f, 0.5f},   // half of a full armor's 200 points
        {0.5f, 100.0f, 0.0f, 0.0f},   // exactly what is left: used up, nothing through
        {0.5f, 150.0f, 50.0f, 0.0f},  // 100 points absorbed, the rest through
        {0.0f, 80.0f, 80.0f, 0.0f},   // no armor
    };
    for (const Case& c : cases) {
        Armor& worn = WearArmor(c.armor);
        EXPECT_FLOAT_EQ(worn.AbsorbDamage(c.damage), c.passes) << c.armor << " " << c.damage;
        EXPECT_FLOAT_EQ(worn.CurrentArmor(), c.armorLeft);
        EXPECT_FLOAT_EQ(PlayerSave().armor, c.armorLeft);
        EXPECT_EQ(mesh->ActiveSelf(), c.armorLeft > 0.0f);
        // Immediate, because the next case makes its own player at once; the mesh is a child and
        // goes along.
        Engine::DestroyImmediate(&worn.GameObject());
    }
}

TEST_F(ArmorTest, ManySmallHitsAbsorbAsMuchAsOneBigOne) {
    Armor& worn = WearArmor(1.0f);
    float through = 0.0f;
    // A hit of 25 takes 0.125 of the fraction: eight use up the 200 points and the ninth passes
    // whole. As 0.125 is exact in binary, the zero below can be compared exactly.
    for (int i = 0; i < 9; ++i) through += worn.AbsorbDamage(25.0f);
    EXPECT_FLOAT_EQ(through, 25.0f);
    EXPECT_EQ(worn.CurrentArmor(), 0.0f);
}

TEST_F(ArmorTest, ActsInsideTheHitsOfHealth) {
    WearArmor(0.5f);
    // Half an armor takes 100 of the 150 points, so health loses 50, from 500 to 450.
    health->ApplyDamage(150.0f, 0, nullptr);
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), 450.0f);
    EXPECT_FALSE(mesh->ActiveSelf());
}

TEST_F(ArmorTest, TheRaisedShieldLeavesTheArmorUntouched) {
    Armor& worn = WearArmor(0.2f);
    auto* shield = worn.GameObject().AddComponent<Shield>();
    // The armor finds the shield when it is created.
    Engine::DestroyImmediate(&worn);
    auto& fresh = *shield->GameObject().AddComponent<Armor>();
    shield->up = true;
    EXPECT_EQ(fresh.AbsorbDamage(300.0f), 0.0f);
    EXPECT_FLOAT_EQ(fresh.CurrentArmor(), 0.2f);
    shield->up = false;
    // 0.2 of 200 is 40 points, so 260 of the 300 pass.
    EXPECT_FLOAT_EQ(fresh.AbsorbDamage(300.0f), 260.0f);
}

TEST_F(ArmorTest, FollowsTheSaveAndKeepsWhatIsLeftAcrossAStoreReload) {
    Armor& worn = WearArmor(0.0f);
    EXPECT_FALSE(mesh->ActiveSelf());
    PlayerSave().armor = 1.0f;  // bought in a shop
    PlayerSave().Save(true);
    EXPECT_EQ(worn.CurrentArmor(), 1.0f);
    EXPECT_TRUE(mesh->ActiveSelf());
    worn.AbsorbDamage(50.0f);

    // A later scene reads the same store afresh.
    world.Scenes().Register("Again", [this](Engine::Scene&) {
        auto* config = Engine::GameObject::Create("Config")->AddComponent<ConfigContainer>();
        config->SetGameConfig(std::make_shared<GameConfigScriptableObject>());
        saves = Engine::GameObject::Create("Save")->AddComponent<SaveSystem::SaveEntities>();
        MakePlayer();
    });
    world.Scenes().LoadScene("Again");
    // The 50 points above cost 0.25 of a full armor, and the rest must already have reached the
    // store without an explicit save here.
    EXPECT_FLOAT_EQ(armor->CurrentArmor(), 0.75f);
}

}  // namespace
}  // namespace App::Player
