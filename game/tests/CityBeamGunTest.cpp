/*
 * Tests what the beam gun does to its targets in the loaded game scene. The fixture lets the
 * player collect the gun, switches to it and keeps the weapon in hand. Each test then puts a
 * target in front of the player, holds the attack button for a measured time and reads the effect:
 * ice on a pedestrian, dead controls on a car.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/abilities/IceCrystalAbilityEffect.h"
#include "combat/guns/BeamWeapon.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneManager.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/car/CarController.h"

namespace App {
namespace {

using Abilities::IceCrystalAbilityEffect;

// The game scene on a touch screen: the player has walked into the beam gun in the park and holds it.
class CityBeamGunTest : public Testing::PlayerTestScene {
protected:
    // The order counts: the gun must be picked up before SwitchGun can select it, and selected
    // before the weapon is read. The half seconds between the steps give each one time to take
    // effect. If something else is in hand, the cast leaves beam null, which both tests check.
    CityBeamGunTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        for (Combat::CollectableGunLoad* load : Engine::FindObjectsOfType<Combat::CollectableGunLoad>())
            if (load->gunLoad.gunType == GunType::Beam) load->Transform().SetPosition(player->Transform().Position());
        StepSeconds(0.5f);
        inventory = player->GetComponent<Combat::WeaponInventory>();
        inventory->SwitchGun();
        StepSeconds(0.5f);
        beam = dynamic_cast<Combat::BeamWeapon*>(player->GetComponent<Combat::ShotController>()->GetWeapon());
    }

    // A point straight ahead of the player at his own height, so a target placed there stands in
    // line with him.
    glm::vec3 Ahead(float metres) const { return player->Transform().Position() + player->Transform().Forward() * metres; }

    Engine::GameObject* player = nullptr;
    Combat::WeaponInventory* inventory = nullptr;
    Combat::BeamWeapon* beam = nullptr;
};

TEST_F(CityBeamGunTest, APedestrianHeldInTheBeamForASecondIsFrozen) {
    // Compares the whole list, so the beam gun must be the only gun owned.
    ASSERT_EQ(inventory->OwnedGuns(), std::vector<GunType>{GunType::Beam});
    ASSERT_NE(beam, nullptr) << "the beam gun is not in the player's hand";
    Engine::GameObject* pedestrian =
        Engine::Instantiate(Content::HumanoidTemplate(), Ahead(4.0f), Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
    // The plain humanoid is given the enemy tag and its body the enemy layer, so it counts as a
    // target.
    pedestrian->SetTag(Tags::Enemy);
    Player::PutBodyOnLayer(*pedestrian, Layers::Enemy);
    Step(2);

    Press(InputUtils::Attack);
    // Stops short of the full second. The wait below allows one more, so the ice must form between
    // 0.6 and 1.6 seconds after the press.
    StepSeconds(0.6f);
    EXPECT_TRUE(beam->IsActive());
    EXPECT_FALSE(IceCrystalAbilityEffect::IsFrozen(*pedestrian)) << "frozen before his second in the beam";
    ASSERT_TRUE(StepUntil([&] { return IceCrystalAbilityEffect::IsFrozen(*pedestrian); }, 1.0f));
    // Looks only at ice on this pedestrian, since the search returns every such effect in the
    // scene.
    for (const IceCrystalAbilityEffect* ice : Engine::FindObjectsOfType<IceCrystalAbilityEffect>())
        if (ice->Target() == pedestrian) {
            EXPECT_EQ(ice->Owner(), player) << "the ice is not the player's doing";
        }
    Release(InputUtils::Attack);
    StepSeconds(0.2f);
    EXPECT_FALSE(beam->IsActive()) << "the beam goes off with the trigger";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CityBeamGunTest, ACarTheBeamTouchesIsParalysed) {
    ASSERT_NE(beam, nullptr);
    Engine::GameObject* car = Engine::Instantiate(*Content::CarTemplate("Sedan"), Ahead(6.0f),
                                                  Engine::Mathf::Euler({0.0f, 90.0f, 0.0f}));
    auto* control = car->GetComponentInChildren<Vehicles::CarController>();
    ASSERT_NE(control, nullptr);
    StepSeconds(0.5f);
    // Full throttle before the beam shows that the car obeys Move. The same call is repeated
    // afterwards, so the beam is the only difference between the two readings.
    control->Move(0.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_EQ(control->AccelInput(), 1.0f) << "free to drive before the beam";

    Press(InputUtils::Attack);
    // A short touch is enough for a car, unlike the second a pedestrian needs.
    StepSeconds(0.3f);
    Release(InputUtils::Attack);
    // The controls are tried half a second after the release, so the paralysis has to outlast the
    // beam.
    StepSeconds(0.5f);
    control->Move(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(control->AccelInput(), 0.0f) << "a paralysed car takes no throttle";
    EXPECT_EQ(control->HandbreakInput(), 1.0f);
}

}  // namespace
}  // namespace App
