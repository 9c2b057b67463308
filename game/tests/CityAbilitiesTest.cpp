#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "combat/AdvancedFightController.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/AbilityFrostRoad.h"
#include "combat/abilities/AbilityManager.h"
#include "foundation/classification/Tags.h"
#include "foundation/effects/GameplayEffect.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/CharacterControl.h"
#include "player/PlayerModel.h"
#include "player/tests/PlayerTestScene.h"

namespace App {
namespace {

// The game scene at a desktop, the player standing in the park with its frost powers.
class CityAbilitiesTest : public Testing::PlayerTestScene {
protected:
    CityAbilitiesTest() : PlayerTestScene(false) {
        InputUtils::SetControlMode(ControlMode::keyboard);
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        manager = player->GetComponent<Abilities::AbilityManager>();
        energy = player->GetComponent<EnergyScript>();
    }
    ~CityAbilitiesTest() override { InputUtils::SetControlMode(ControlMode::touch); }

    Abilities::Ability* RunningActive() const {
        for (const auto& ability : manager->Actives())
            if (ability->IsRunning()) return ability.Get();
        return nullptr;
    }

    Abilities::AbilityFrostRoad* Road() const {
        for (const auto& ability : manager->Passives())
            if (auto* road = dynamic_cast<Abilities::AbilityFrostRoad*>(ability.Get())) return road;
        return nullptr;
    }

    Engine::GameObject* player = nullptr;
    Abilities::AbilityManager* manager = nullptr;
    EnergyScript* energy = nullptr;
};

TEST_F(CityAbilitiesTest, ReturnFiresOneFrostPowerAtTheAimPointAndChargesItsEnergy) {
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(manager->Actives().size(), 3u);
    EXPECT_EQ(manager->Passives().size(), 2u);
    const float before = energy->CurrentEnergy();

    TapKey(Engine::KeyCode::Return);
    Abilities::Ability* fired = RunningActive();
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->Owner(), player);
    EXPECT_TRUE(fired->GameObject().ActiveSelf());
    EXPECT_NEAR(before - energy->CurrentEnergy(), fired->EnergyDrain * energy->MaxEnergy(), 0.02f);
    // Every frost power goes off at the aim point, pulled back to its range (the arrows fall from above it).
    const glm::vec3 from = player->Transform().Position();
    const glm::vec3 at = fired->Transform().Position();
    EXPECT_LE(glm::distance(glm::vec2(from.x, from.z), glm::vec2(at.x, at.z)), fired->MaxRange + 0.01f);

    TapKey(Engine::KeyCode::Return);
    int running = 0;
    for (const auto& ability : manager->Actives()) running += ability->IsRunning() ? 1 : 0;
    EXPECT_EQ(running, 2) << "another power on the next press";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CityAbilitiesTest, RunningOnTheGroundLaysAnIceTrailThatStaysBehindWhenThePlayerStops) {
    Abilities::AbilityFrostRoad* road = Road();
    ASSERT_NE(road, nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(road->ActiveEffect(), nullptr) << "standing lays nothing";

    input.SetKey(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f));
    Effects::GameplayEffect* trail = road->ActiveEffect();
    EXPECT_EQ(trail->Transform().Parent(), &player->Transform()) << "it follows the player";
    StepSeconds(0.5f);

    input.SetKey(Engine::KeyCode::W, false);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 2.0f));
    EXPECT_EQ(trail->Transform().Parent(), nullptr) << "dropped where it was";
    EXPECT_TRUE(trail->GameObject().ActiveSelf());
    StepSeconds(3.2f);
    EXPECT_FALSE(trail->GameObject().ActiveSelf()) << "a dropped trail lasts three seconds";
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CityAbilitiesTest, FightingWhileRunningDropsTheTrailAtTheNextCheck) {
    Abilities::AbilityFrostRoad* road = Road();
    ASSERT_NE(road, nullptr);
    input.SetKey(Engine::KeyCode::W, true);
    ASSERT_TRUE(StepUntil([&] { return road->ActiveEffect() != nullptr; }, 2.0f));
    AdvancedFightController* fight = ServiceLocator::GetPlayerModel().FightController();
    ASSERT_NE(fight, nullptr);
    const auto* control = player->GetComponentInChildren<Player::CharacterControl>();
    fight->Run();
    EXPECT_TRUE(StepUntil([&] { return road->ActiveEffect() == nullptr; }, 0.2f));
    EXPECT_GE(control->ForwardSpeed(), road->minSpeed) << "dropped for the fight, not for slowing down";
    input.SetKey(Engine::KeyCode::W, false);
}

}  // namespace
}  // namespace App
