#include <gtest/gtest.h>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIsInitializer.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"
#include "player/tests/PlayerTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"

namespace App {
namespace {

using PlayerAttackTest = Testing::PlayerTestScene;

// The road of an attack on foot: the Attack button reaches the player controller, the fight controller starts
// a move, its strike event hits the enemy the attack zone holds, and Health takes the Punch damage.
TEST_F(PlayerAttackTest, AttackPressesTakeAnEnemyDownToDeathWithPunch) {
    Engine::GameObject::Create("WhoIsInitializer")->AddComponent<WhoIsInitializer>();
    Engine::GameObject* player = SpawnPlayer();
    auto* enemy = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 1.0f},
                                      Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
    enemy->SetTag(Tags::Enemy);
    enemy->SetLayer(Layers::Enemy);
    auto* health = enemy->GetComponent<Health>();
    health->SetMaxHealth(60.0f);
    health->ResetHealth(1.0f);
    Engine::GameObject* lastAgressor = nullptr;
    health->OnDamage.Add([&](float, int, Engine::GameObject* from) { lastAgressor = from; });
    StepSeconds(0.5f);

    for (int press = 0; press < 40 && !health->Dead(); ++press) {
        Tap(InputUtils::Attack);
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(health->Dead());
    EXPECT_EQ(health->DeathDamageType(), DamageTypes::Punch);
    EXPECT_EQ(lastAgressor, player);
}

}  // namespace
}  // namespace App
