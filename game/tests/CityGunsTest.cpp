/*
 * Loads the game scene, brings gun pickups to the player and checks what firing does to the
 * ammunition, to a humanoid and to the HUD. The fixture's constructor builds the world and finds
 * the player; the tests then collect loads, have the inventory switch guns and read the gun in
 * hand from the shot controller. Time passes only as the tests step the world, so pickups, gun
 * switches and taps are followed by steps before their results are read. The HUD checks search the
 * draw commands of the last GUI pass, not scene objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/guns/IWeapon.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "gui/GunHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Texture2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ImmediateGui.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

class CityGunsTest : public Testing::PlayerTestScene {
protected:
    // The HUD lookups below read the current ImmediateGui, so the world is asked for that module
    // before the scene loads.
    CityGunsTest() : PlayerTestScene(false) {
        world.Module<Engine::ImmediateGui>();
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
    }

    // The park's ammunition of that gun, brought to the player's feet.
    void PickUpLoadOf(GunType gunType) {
        for (Combat::CollectableGunLoad* load : Engine::FindObjectsOfType<Combat::CollectableGunLoad>())
            if (load->gunLoad.gunType == gunType) {
                // The load moves, not the player, so he keeps his place for whatever a test sets
                // up around him. Only the first match is brought; other loads of that gun stay
                // where they are.
                load->Transform().SetPosition(player->Transform().Position());
                StepSeconds(0.5f);
                return;
            }
        ADD_FAILURE() << "no load of gun type " << static_cast<int>(gunType) << " in the park";
    }

    // The crosshair the HUD drew in the last pass, if any.
    static const Engine::GuiCommand* HudCrossHair() {
        // Textures are compared by identity, through their common base type. The result points
        // into the command list, so it must be read before the world steps again.
        for (const Engine::GuiCommand& command : Engine::ImmediateGui::Current().Commands())
            if (command.kind == Engine::GuiCommandKind::Texture && command.texture.get() == static_cast<const Engine::Texture*>(GUI::GunHud::CrossHairTexture().get()))
                return &command;
        return nullptr;
    }

    // The label the HUD drew in the last pass with that text, if any.
    static const Engine::GuiCommand* HudLabel(const std::string& text) {
        // The whole text must match, so a caller builds it with the HUD's own formatting function.
        for (const Engine::GuiCommand& command : Engine::ImmediateGui::Current().Commands())
            if (command.kind == Engine::GuiCommandKind::Label && command.text == text) return &command;
        return nullptr;
    }

    Engine::GameObject* player = nullptr;
};

TEST_F(CityGunsTest, ThePistolFoundInTheParkTakesDownAHumanoidInFrontOfThePlayer) {
    // Anything logged while the scene was loading fails the test, one failure per entry.
    for (const auto& entry : logs.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(player, nullptr);
    auto* inventory = player->GetComponent<Combat::WeaponInventory>();
    auto* shots = player->GetComponent<Combat::ShotController>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->OwnedGuns().empty()) << "a new game starts unarmed";
    PickUpLoadOf(GunType::Pistol);
    PickUpLoadOf(GunType::Qk47);
    // The vector comparison also checks order: guns are owned in the order in which they were
    // picked up.
    EXPECT_EQ(inventory->OwnedGuns(), (std::vector<GunType>{GunType::Pistol, GunType::Qk47}));

    // The camera looks north, where the crosshair's ray meets the humanoid.
    auto* enemy = Engine::Instantiate(Content::HumanoidTemplate(), player->Transform().Position() + glm::vec3(0, 0, 6),
                                      Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
    // Tag and layer are set on this copy, not on the template, so no other humanoid becomes an
    // enemy.
    enemy->SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(*enemy, Layers::Enemy);
    auto* health = enemy->GetComponent<Health>();
    inventory->SwitchGun();
    StepSeconds(0.5f);
    ASSERT_EQ(shots->gunType, GunType::Pistol);
    Combat::IWeapon* pistol = shots->GetWeapon();
    ASSERT_NE(pistol, nullptr);
    // A dot product of 0.9 between unit vectors allows about 26 degrees between barrel and player.
    EXPECT_GT(glm::dot(pistol->GetGameObject().Transform().Forward(), player->Transform().Forward()), 0.9f)
        << "the barrel points where the player faces";
    // Read before the first shot, for the HUD's label now and as the baseline after the fight.
    const int clip = pistol->GetAmmo();
    const Engine::GuiCommand* crossHair = HudCrossHair();
    ASSERT_NE(crossHair, nullptr);
    // The middle of the rectangle is compared, not its left edge: on an 800 pixel wide screen a
    // crosshair 64 wide must start at about 368.
    EXPECT_NEAR(crossHair->rect.x + crossHair->rect.width * 0.5f, Engine::Screen::Width() * 0.5f, 1.0f)
        << "in the middle of the screen, where the shots go";
    EXPECT_NE(HudLabel(GUI::GunHud::AmmoText(clip, pistol->GetAmmoReserve())), nullptr);
    // Half a second between presses is longer than the pistol's pause between shots, so no press
    // is lost to it. The limit of 30 ends the loop if the shots miss.
    for (int press = 0; press < 30 && !health->Dead(); ++press) {
        Tap(InputUtils::Attack);
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Shot);
    EXPECT_LT(pistol->GetAmmo(), clip);
}

// The pistol's shots come at least a quarter of a second apart: taps a third of a second apart each fire, taps
// a fifth of a second apart fire every other time.
TEST_F(CityGunsTest, ThePistolFiresAtEachTapThatComesAQuarterOfASecondAfterTheLastShot) {
    PickUpLoadOf(GunType::Pistol);
    player->GetComponent<Combat::WeaponInventory>()->SwitchGun();
    StepSeconds(0.5f);
    Combat::IWeapon* pistol = player->GetComponent<Combat::ShotController>()->GetWeapon();
    ASSERT_NE(pistol, nullptr);
    const struct {
        float rhythm;
        // At 0.2 s the taps come at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s; those at 0, 0.4 and 0.8 fire,
        // which makes 3.
        int shotsOfSixTaps;
    } cases[] = {{1.0f / 3.0f, 6}, {0.2f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rhythm);
        // Both rhythms start from the same count, and six shots cannot empty it.
        pistol->SetAmmo(12);
        for (int tap = 0; tap < 6; ++tap) {
            // Time that Tap itself uses is taken off the wait, so the rhythm runs from tap to tap.
            // If a tap took 0.05 s of a 0.2 s rhythm, 0.15 s would remain to step.
            const float before = Engine::Time::GameTime();
            Tap(InputUtils::Attack);
            StepSeconds(c.rhythm - (Engine::Time::GameTime() - before));
        }
        EXPECT_EQ(12 - pistol->GetAmmo(), c.shotsOfSixTaps);
        // The pause outlasts the wait after the last shot, so it cannot swallow the first tap of
        // the next rhythm.
        StepSeconds(1.0f);
    }
}

}  // namespace
}  // namespace App
