/*
 * Checks the flamethrower from pickup to burning target in the loaded game scene. The fixture
 * moves the fuel onto the player so that he collects it, then puts a pedestrian in front of him.
 * The test switches to the weapon, holds the attack button until the pedestrian burns, and reads
 * the fuel, the shooting state and the recorded aggressor before and after letting go.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/elements/HumanFireManager.h"
#include "combat/guns/FlamethrowerWeapon.h"
#include "combat/guns/IWeapon.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene on a touch screen: the player walks into the flamethrower's fuel in the park, with a pedestrian a
// few steps ahead of him.
class CityFlamethrowerTest : public Testing::PlayerTestScene {
protected:
    CityFlamethrowerTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        // The fuel is brought to the player instead of walking him to it; the steps that follow
        // give the pickup time to happen.
        for (Combat::CollectableGunLoad* load : Engine::FindObjectsOfType<Combat::CollectableGunLoad>())
            if (load->gunLoad.gunType == GunType::Flamethrower)
                load->Transform().SetPosition(player->Transform().Position());
        StepSeconds(0.5f);
        pedestrian = Engine::Instantiate(Content::HumanoidTemplate(),
                                         player->Transform().Position() + player->Transform().Forward() * 4.0f,
                                         Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        // Tag and layer are set on this one copy, which makes an enemy of it without changing the
        // template.
        pedestrian->SetTag(Tags::Enemy);
        Player::PutBodyOnLayer(*pedestrian, Layers::Enemy);
    }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* pedestrian = nullptr;
};

TEST_F(CityFlamethrowerTest, TheFlamethrowerFoundInTheParkSetsAPedestrianAheadOnFire) {
    auto* inventory = player->GetComponent<Combat::WeaponInventory>();
    auto* shots = player->GetComponent<Combat::ShotController>();
    // An exact match: the flamethrower is the only gun owned, so a single switch has to bring it
    // into his hands.
    ASSERT_EQ(inventory->OwnedGuns(), std::vector<GunType>{GunType::Flamethrower});
    inventory->SwitchGun();
    StepSeconds(0.5f);
    ASSERT_EQ(shots->gunType, GunType::Flamethrower);
    // The cast gives null for any other kind of weapon, hence the check before the ammo is read.
    auto* flamethrower = dynamic_cast<Combat::FlamethrowerWeapon*>(shots->GetWeapon());
    ASSERT_NE(flamethrower, nullptr);
    EXPECT_EQ(flamethrower->GetAmmo(), 100);
    EXPECT_EQ(flamethrower->GetAmmoReserve(), 2);

    auto* fire = pedestrian->GetComponent<Combat::HumanFireManager>();
    // Held down, not tapped, because the heat has to build up; the release comes only after the
    // checks that need the flame still running.
    Press(InputUtils::Attack);
    EXPECT_TRUE(StepUntil([&] { return fire->IsBurning(); }, 3.0f)) << "the flame heats him until he burns";
    EXPECT_TRUE(flamethrower->Shooting());
    EXPECT_LT(flamethrower->GetAmmo(), 100) << "the flame burns fuel";
    // The fire remembers who lit it, here the player and not the weapon.
    EXPECT_EQ(fire->Agressor(), player);
    Release(InputUtils::Attack);
    StepSeconds(0.2f);
    EXPECT_FALSE(flamethrower->Shooting());
}

}  // namespace
}  // namespace App
