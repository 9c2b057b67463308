/*
 * Lands kicks on a ridden bicycle and on a car in the loaded game scene and compares health before
 * and after. A test first places its target, then calls MakeFighter, which fills in the fighter
 * and his attack zone, and then Aim, which puts the target's colliders into that zone. OnKick is
 * called directly, so neither an animation nor the fighter's own decisions play a part. The damage
 * is checked with no step in between.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/fight/SimpleFightController.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/physics/AttackZone.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/RagdollHelper.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/BicycleDriver.h"
#include "special_vehicles/street/StreetVehicleModesHelper.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"

namespace App {
namespace {

// The game scene with a plain fighter, a humanoid of the city, standing where the test puts him.
class CitySimpleFighterTest : public Testing::PlayerTestScene {
protected:
    CitySimpleFighterTest() : PlayerTestScene(false) {
        // The mode is static, so it is set before the scene loads; the rider mounts with a key.
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        player = Engine::FindWithTag(Tags::Player);
    }
    // The static mode outlives the fixture, so it is put back to touch for the tests that follow
    // in the same process.
    ~CitySimpleFighterTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // The template is a plain humanoid, and the fight controller is added to it here. The zone is
    // searched for among inactive children too, as it need not be switched on before a blow.
    void MakeFighter(const glm::vec3& at) {
        Engine::GameObject* fighterObject = Engine::Instantiate(Content::HumanoidTemplate(), at);
        fighter = fighterObject->AddComponent<Combat::FightController>();
        zone = fighterObject->GetComponentInChildren<AttackZone>(true);
    }

    // The target stands in the attack zone, as its trigger reports its colliders in a physics step.
    void Aim(Engine::GameObject& target) {
        const std::vector<Engine::Collider*> colliders = target.GetComponentsInChildren<Engine::Collider>();
        // The zone's own list of targets is replaced by the tags of this target's colliders, so
        // each of them counts whatever the fighter normally attacks. Repeated tags do no harm.
        zone->targetTags.clear();
        for (const Engine::Collider* collider : colliders) zone->targetTags.push_back(collider->GameObject().Tag());
        // The fixed update comes before the trigger reports, as in a real physics step.
        zone->FixedUpdate();
        for (Engine::Collider* collider : colliders) zone->OnTriggerStay(*collider);
        ASSERT_TRUE(zone->IsIn());
    }

    Engine::GameObject* player = nullptr;
    Combat::FightController* fighter = nullptr;
    AttackZone* zone = nullptr;
};

// The board is not hurt; its rider is thrown off and takes the kick.
TEST_F(CitySimpleFighterTest, AKickThrowsTheRiderOffABoardAndLeavesTheBoardUnhurt) {
    const auto vehicles = Engine::FindObjectsOfType<Vehicles::VehicleComponents>();
    // The helper is tested along with the type, because it is dereferenced right after the search.
    const auto found = std::find_if(vehicles.begin(), vehicles.end(), [](const Vehicles::VehicleComponents* vehicle) {
        return vehicle->type == VehicleType::Bicycle && vehicle->streetVehicleModesHelper;
    });
    ASSERT_NE(found, vehicles.end()) << "no bicycle in the city";
    SpecialVehicles::StreetVehicleModesHelper* bicycle = (*found)->streetVehicleModesHelper.Get();
    auto* driver = player->GetComponent<SpecialVehicles::BicycleDriver>();
    StepSeconds(1.5f);
    player->Transform().SetPosition(bicycle->Transform().Position() + glm::vec3(-0.7f, 0.1f, 0.0f));
    StepSeconds(0.5f);
    TapKey(Engine::KeyCode::F);
    ASSERT_TRUE(StepUntil([&] { return driver->SittingInVehicle(); }, 10.0f));

    // Made only after the player is mounted, so the fighter is placed from where the bicycle
    // stands then, and on the other side from where the player got on.
    MakeFighter(bicycle->Transform().Position() + glm::vec3(2.0f, 0.0f, 0.0f));
    Health* board = bicycle->GetComponent<Health>();
    Health* rider = player->GetComponent<Health>();
    // The numeric health is used because the kick's damage is in points. It is read after
    // mounting, so nothing that happened on the way is counted.
    const float boardBefore = board->GetCurrentHealthNumeric();
    const float riderBefore = rider->GetCurrentHealthNumeric();
    // The board is what is aimed at, yet the rider has to pay: with 100 points and a kick of 20,
    // he is left with 80 and the board loses nothing.
    Aim(bicycle->GameObject());
    fighter->OnKick();
    auto* ragdoll = player->GetComponent<Player::RagdollHelper>();
    EXPECT_TRUE(ragdoll->Ragdolled()) << "thrown off";
    EXPECT_FLOAT_EQ(rider->GetCurrentHealthNumeric(), riderBefore - fighter->kickDamage);
    EXPECT_FLOAT_EQ(board->GetCurrentHealthNumeric(), boardBefore);
}

// An exploding vehicle takes half as much again as the kick, and the kick pushes it.
TEST_F(CitySimpleFighterTest, AKickHurtsAnExplodingVehicleMoreAndPushesIt) {
    // Such a vehicle may appear only some time after the scene has loaded, so the test waits for
    // one before it looks it up.
    ASSERT_TRUE(StepUntil([] { return Engine::FindObjectOfType<Vehicles::VehicleExplosion>() != nullptr; }, 5.0f));
    auto* car = Engine::FindObjectOfType<Vehicles::VehicleExplosion>();
    MakeFighter(car->Transform().Position() - car->Transform().Forward() * 3.0f);
    Health* health = car->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    Aim(car->GameObject());
    fighter->OnKick();
    // A kick of 20 takes 30 points here.
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), before - fighter->kickDamage * 1.5f);
    EXPECT_GT(glm::length(car->GetComponent<Engine::Rigidbody>()->Velocity()), 0.1f) << "pushed";
    // OnKick leaves the zone at the size for kicks until OffKick restores it, so the two calls
    // belong together.
    EXPECT_EQ(zone->Transform().LocalScale(), fighter->attackZoneKickScale);
    fighter->OffKick();
    EXPECT_EQ(zone->Transform().LocalScale(), fighter->attackZoneNormalScale);
}

}  // namespace
}  // namespace App
