#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AIController.h"
#include "ai/AIMechSpawner.h"
#include "ai/AITankSpawner.h"
#include "ai/helicopter/SplineCircuit.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/VehicleCategory.h"
#include "foundation/settings/SettingsManager.h"
#include "foundation/settings/VehicleSettings.h"
#include "foundation/health/Health.h"
#include "game/GameContent.h"
#include "game/tests/CityPopulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/mech/MechJetpack.h"

namespace App {
namespace {

// The game scene with the player in the park at the city's centre, the streets emptied and the helicopter circuits
// off, so that no officer arrests him and no helicopter kills him (either would clear his stars and send the war
// vehicle away) before the war vehicle attacks.
class CityWarVehicleTest : public Testing::PlayerTestScene {
protected:
    CityWarVehicleTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        Testing::EmptyTheStreets();
        for (AI::SplineCircuit* circuit : Engine::FindObjectsOfType<AI::SplineCircuit>(true)) circuit->SetEnabled(false);
        player = Engine::FindWithTag(Tags::Player);
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
        for (AI::AIVehicleSpawner* spawner : {static_cast<AI::AIVehicleSpawner*>(Engine::FindObjectOfType<AI::AITankSpawner>()),
                                              static_cast<AI::AIVehicleSpawner*>(Engine::FindObjectOfType<AI::AIMechSpawner>())})
            if (spawner) spawner->Spawned.Add(spawner, [this](AI::AIController* vehicle) { sent.emplace_back(vehicle); });
    }

    Engine::GameObject* player = nullptr;
    Player::CrimeManager* crime = nullptr;
    std::vector<Engine::Ref<AI::AIController>> sent;
};

TEST_F(CityWarVehicleTest, FourStarsBringAnEnemyWarVehicleThatAttacksThePlayer) {
    ASSERT_NE(crime, nullptr);
    auto* health = player->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    // Told at the hit: a shot that hurts may be gone a frame later.
    bool hurtByIt = false;
    health->OnDamage.Add(health, [&](float, int, Engine::GameObject* aggressor) {
        const AI::AIController* vehicle = sent.empty() ? nullptr : sent.front().Get();
        if (vehicle && aggressor && aggressor->Transform().IsChildOf(vehicle->Transform())) hurtByIt = true;
    });

    crime->SetCrime(2000.0f);
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 2.0f * Player::CrimeManager::SpawnRetryDelay))
        << "no war vehicle was sent";
    ASSERT_EQ(crime->StarCount(), 4);
    const AI::AIController* vehicle = sent.front().Get();
    ASSERT_NE(vehicle, nullptr);
    const std::string name = vehicle->GameObject().Name();
    const glm::vec3 from = player->Transform().Position();
    const glm::vec3 arrival = vehicle->Transform().Position();
    const float away = glm::length(glm::vec2(arrival.x - from.x, arrival.z - from.z));
    EXPECT_GE(away, 29.0f);
    EXPECT_LE(away, 41.0f);

    ASSERT_TRUE(StepUntil([&] { return hurtByIt; }, 20.0f))
        << name << " sent to " << arrival.x << ", " << arrival.z << " never hurt the player";
    EXPECT_LT(health->GetCurrentHealthNumeric(), health->MaxHealth());
    EXPECT_EQ(sent.size(), 1u) << "one war vehicle at a time";
}

// Each catalogue war vehicle, handed to its spawner as a quest would hand it, finds a place round the player in
// the park: the walking ones on a street 30 to 40 m away, the jetpack mech 30 m above one with nothing over it.
TEST_F(CityWarVehicleTest, EveryEnemyWarVehicleFindsAPlaceAroundThePlayer) {
    Engine::GameObject* templates = Engine::GameObject::Create("Templates");
    templates->SetActive(false);
    const struct {
        AI::AIVehicleSpawner* spawner;
        VehicleCategory category;
    } kinds[] = {{Engine::FindObjectOfType<AI::AITankSpawner>(), VehicleCategory::TankAI},
                 {Engine::FindObjectOfType<AI::AIMechSpawner>(), VehicleCategory::MechAI}};
    for (const auto& kind : kinds) {
        ASSERT_NE(kind.spawner, nullptr);
        const VehicleSettings::Items* entries = SettingsManager::VehicleSettings()[kind.category];
        ASSERT_NE(entries, nullptr);
        for (const auto& entry : *entries) {
            SCOPED_TRACE(entry->ID());
            const auto made = Engine::Resources::Load<Engine::Template>(entry->DeformablePrefab());
            ASSERT_NE(made, nullptr) << "not in the catalogue";
            auto* body = Engine::Instantiate(*made, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &templates->Transform())
                             ->GetComponent<AI::AIController>();
            AI::AIController* vehicle = kind.spawner->Spawn(body, glm::vec3(0.0f));
            ASSERT_NE(vehicle, nullptr) << "no place found";
            const glm::vec3 at = vehicle->Transform().Position();
            const float away = glm::length(glm::vec2(at.x, at.z) - glm::vec2(player->Transform().Position().x,
                                                                              player->Transform().Position().z));
            EXPECT_GE(away, 29.0f);
            EXPECT_LE(away, 41.0f);
            const bool airborne = vehicle->GetComponentInChildren<SpecialVehicles::MechJetpack>(true) != nullptr;
            EXPECT_NEAR(at.y, airborne ? 30.0f : 0.0f, 1.0f);
            Engine::DestroyImmediate(&vehicle->GameObject());
        }
    }
}

}  // namespace
}  // namespace App
