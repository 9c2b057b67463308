/*
 * Throws grenades at a parked car in the loaded game scene until it burns and blows up. The
 * fixture fills the player's grenade stock, makes grenades his current throwable and sets a car in
 * front of him. The test then throws one at a time, watching the car between throws, and ends by
 * looking for the wreck left in its place.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/shooting/WeaponInventory.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/classification/Tags.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "game/templates/CarTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "vehicles/VehicleExplosion.h"

namespace App {
namespace {

// The game scene at a desktop: the player in the park with a bag of grenades and a city car a few steps ahead.
class CityGrenadeCarTest : public Testing::PlayerTestScene {
protected:
    // Both the stock given to the player and the limit on throws, so the loop ends even if the car
    // survives.
    static constexpr int Grenades = 15;

    CityGrenadeCarTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave().GetGunSave(GunType::Grenade)->ammo = Grenades;
        auto* inventory = player->GetComponent<Combat::WeaponInventory>();
        // Steps through the throwables until grenades are current, at most three times; the test
        // asserts that it worked.
        for (int i = 0; i < 3 && player->GetComponent<Combat::GrenadeThrowController>()->grenadeType != GunType::Grenade;
             ++i)
            inventory->SwitchGrenade();
        car = Engine::Instantiate(*Content::CarTemplate("Sedan"),
                                  player->Transform().Position() + player->Transform().Forward() * CarDistance,
                                  player->Transform().Rotation());
        StepSeconds(0.5f);
    }
    ~CityGrenadeCarTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    static constexpr float CarDistance = 7.0f;
    Engine::GameObject* player = nullptr;
    // A reference that turns false when the car is destroyed, which is how the loop learns of the
    // explosion; a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> car;
};

TEST_F(CityGrenadeCarTest, GrenadesSetACarOnFireUntilItExplodes) {
    auto* thrower = player->GetComponent<Combat::GrenadeThrowController>();
    ASSERT_EQ(thrower->grenadeType, GunType::Grenade);
    // Belongs to the car, so it may be read only while the car exists.
    auto* explosion = car->GetComponent<Vehicles::VehicleExplosion>();
    bool burned = false;
    int thrown = 0;
    while (car && thrown < Grenades) {
        TapKey(Engine::KeyCode::H);
        ASSERT_TRUE(thrower->Running()) << "throw " << thrown + 1;
        ASSERT_TRUE(StepUntil([&] { return !thrower->Running(); }, 2.0f));
        ++thrown;
        // Leaves the grenade time to go off before the car is looked at and the next one is
        // thrown.
        StepSeconds(3.5f);
        // Adds up over the throws: if the car burns after one throw and is gone after the next,
        // the second reading is false but the first is kept. Testing the car first keeps the
        // destroyed component from being read.
        burned |= car && explosion->IsInFire();
    }
    EXPECT_TRUE(burned) << "the car burned before it went up";
    EXPECT_FALSE(car) << "exploded after " << thrown << " grenades";
    // Copies made from a template carry this suffix, so the name matches a spawned wreck and not
    // the template itself.
    EXPECT_NE(Engine::FindObject("SedanWreck(Clone)"), nullptr);
}

}  // namespace
}  // namespace App
