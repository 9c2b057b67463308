#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/elements/Skeleton.h"
#include "combat/shooting/WeaponInventory.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/throwables/MolotovExplosion.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene at a desktop, the player with one molotov and no grenade in the park and a pedestrian a few steps
// ahead of him, taken from the city's pool of civilians (before the traffic, which seats them as drivers, starts).
class CityMolotovTest : public Testing::PlayerTestScene {
protected:
    // A pedestrian's health: the humanoid template's default is the player's.
    static constexpr float PedestrianHealth = 100.0f;

    CityMolotovTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        SaveSystem::PlayerSaveEntity& save = ServiceLocator::Get<SaveSystem::SaveEntities>()->PlayerSave();
        save.GetGunSave(GunType::Grenade)->ammo = 0;
        save.GetGunSave(GunType::Molotov)->ammo = 1;
        player->GetComponent<Combat::WeaponInventory>()->SwitchGrenade();
        pedestrian = Pedestrian(player->Transform().Position() + player->Transform().Forward() * 5.0f,
                                glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
        if (!pedestrian) return;
        health = pedestrian->GetComponent<Health>();
        health->SetMaxHealth(PedestrianHealth);
        health->ResetHealth(1.0f);
        StepSeconds(0.5f);
    }
    ~CityMolotovTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    // A pedestrian out of the city's pool, standing where given: a burned death sends him back there. Null when
    // the pool is empty.
    static Engine::GameObject* Pedestrian(const glm::vec3& at, const glm::quat& rotation) {
        AI::Resetor* taken = ServiceLocator::Get<AI::EnemyPooler>()->Pop(AI::EnemyType::Civil);
        if (!taken) return nullptr;
        Engine::GameObject& human = taken->GameObject();
        MoveTo(human, at, rotation);
        return &human;
    }

    static void MoveTo(Engine::GameObject& human, const glm::vec3& at, const glm::quat& rotation) {
        human.Transform().SetPositionAndRotation(at, rotation);
        if (auto* agent = human.GetComponent<Engine::NavMeshAgent>()) agent->Warp(at);
    }

    Engine::GameObject* player = nullptr;
    Engine::GameObject* pedestrian = nullptr;
    Health* health = nullptr;
};

TEST_F(CityMolotovTest, AMolotovThrownAtAPedestrianBurnsHimDownToASkeleton) {
    ASSERT_NE(pedestrian, nullptr) << "the city's pool has civilians";
    auto* thrower = player->GetComponent<Combat::GrenadeThrowController>();
    ASSERT_EQ(thrower->grenadeType, GunType::Molotov);
    TapKey(Engine::KeyCode::H);
    ASSERT_TRUE(thrower->Running());
    ASSERT_TRUE(StepUntil([&] { return !thrower->Running(); }, 2.0f));

    auto* molotov = Engine::FindObjectOfType<Combat::MolotovExplosion>();
    ASSERT_NE(molotov, nullptr);
    ASSERT_TRUE(StepUntil([&] { return molotov->explosionObject->ActiveSelf(); }, 3.5f)) << "the bottle bursts";
    auto* fire = pedestrian->GetComponent<Combat::HumanFireManager>();
    ASSERT_TRUE(fire->IsBurning());
    EXPECT_EQ(fire->Agressor(), player);

    ASSERT_TRUE(StepUntil([&] { return health->Dead(); }, 8.0f)) << "the burn kills a pedestrian";
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Burn);
    ASSERT_TRUE(StepUntil([&] { return Engine::FindObjectOfType<Combat::Skeleton>() != nullptr; }, 1.5f));
    EXPECT_EQ(Engine::FindObjectOfType<Combat::Skeleton>()->GameObject().Name(), "BurnedSkeleton(Clone)");
    EXPECT_FALSE(pedestrian->ActiveInHierarchy()) << "the body went back to the city's pool of humans";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// A skeleton lies a while where its body burned, then goes back to the effect pool, its fire before it; the next
// burned death gets it back with a single fire on it.
TEST_F(CityMolotovTest, ASkeletonGoesBackToThePoolWithItsFireAndServesTheNextBurnedDeath) {
    const auto fireCount = [](const Engine::GameObject& skeleton) {
        int fires = 0;
        for (const Engine::Transform* part : skeleton.GetComponentsInChildren<Engine::Transform>(true))
            fires += part->GameObject().Name() == "SkeletonFire(Clone)" ? 1 : 0;
        return fires;
    };
    ASSERT_NE(pedestrian, nullptr) << "the city's pool has civilians";
    // Taken now, while the traffic has not yet seated the city's civilians at its wheels; he waits aside.
    Engine::GameObject* next = Pedestrian(player->Transform().Position() - player->Transform().Right() * 8.0f,
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(next, nullptr) << "the city's pool has a second civilian";
    health->ApplyDamage(PedestrianHealth, DamageTypes::Burn, player);
    ASSERT_TRUE(StepUntil([&] { return Engine::FindObjectOfType<Combat::Skeleton>() != nullptr; }, 1.5f));
    Engine::Ref<Engine::GameObject> skeleton(&Engine::FindObjectOfType<Combat::Skeleton>()->GameObject());
    EXPECT_EQ(fireCount(*skeleton), 1);

    StepSeconds(31.0f);
    ASSERT_TRUE(skeleton) << "parked, not destroyed";
    EXPECT_FALSE(skeleton->ActiveInHierarchy());
    EXPECT_EQ(fireCount(*skeleton), 0) << "the fire went back on its own";

    MoveTo(*next, pedestrian->Transform().Position(), pedestrian->Transform().Rotation());
    StepSeconds(0.5f);
    // More than any humanoid's health.
    next->GetComponent<Health>()->ApplyDamage(1000.0f, DamageTypes::Burn, player);
    ASSERT_TRUE(StepUntil([&] { return skeleton->ActiveInHierarchy(); }, 1.5f)) << "the parked skeleton is reused";
    EXPECT_EQ(fireCount(*skeleton), 1);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace App
