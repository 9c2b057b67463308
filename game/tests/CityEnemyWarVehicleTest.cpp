/*
 * Brings a tank, a mech and a jetpack mech into the city one after another and puts each through
 * the same two checks: it must hurt the player on its own, and one huge hit from the player must
 * destroy it. The player's damage event shows who hurt him. After the hit, a vehicle either
 * disappears and leaves a wreck or stays in its dead state, and one that stays is removed before
 * the next is brought.
 */
#include <string_view>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AIStateMachine.h"
#include "ai/NavMeshUtils.h"
#include "ai/war/WarAIController.h"
#include "ai/war/WarAIStates.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/GameContent.h"
#include "game/templates/EnemyWarVehicleTemplates.h"
#include "game/tests/CityPopulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "special_vehicles/WreckHelper.h"

namespace App {
namespace {

// The game scene with the streets emptied and an enemy war vehicle brought as the spawners bring one: loaded
// from its catalogue path, started, and put on the mesh 30 to 40 m from the player (an airborne one 30 m
// above that point).
class CityEnemyWarVehicleTest : public Testing::PlayerTestScene {
protected:
    CityEnemyWarVehicleTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        Testing::EmptyTheStreets();
        player = Engine::FindWithTag(Tags::Player);
    }

    // Returns null when the template does not load, no place on the mesh is found or the template
    // has no war controller, so the caller has one result to check.
    AI::WarAIController* Bring(std::string_view path, float dropHeight) {
        const std::shared_ptr<Engine::Template> made = Engine::Resources::Load<Engine::Template>(path);
        if (!made) return nullptr;
        AI::NavMeshUtils::ScanInput around;
        around.Pivot = player->Transform().Position();
        around.MinScanDistance = 30.0f;
        around.MaxScanDistance = 40.0f;
        const glm::vec3 at = AI::NavMeshUtils::FindValidNavMeshPosition(&around);
        // The zero vector is taken to mean that the scan found no place.
        if (at == glm::vec3(0.0f)) return nullptr;
        auto* body = Engine::Instantiate(*made, at)->GetComponent<AI::WarAIController>();
        if (!body) return nullptr;
        // Initialized before it is spawned. The object is created at the mesh point itself, and
        // only the spawn position carries the drop height: 30 m above that point for the jetpack
        // mech, no offset for the other two.
        body->Initialize();
        body->Spawn(at + glm::vec3(0.0f, dropHeight, 0.0f));
        return body;
    }

    Engine::GameObject* player = nullptr;
};

TEST_F(CityEnemyWarVehicleTest, EachEnemyWarVehicleHurtsThePlayerAndIsDestroyedByDamage) {
    struct Case {
        std::string_view path;
        float dropHeight;
        bool leavesWreck;  // else it stays, dead
    };
    auto* health = player->GetComponent<Health>();
    for (const Case c : {Case{Content::TankAIPath, 0.0f, true}, Case{Content::MechAIPath, 0.0f, false},
                         Case{Content::JetpackMechAIPath, 30.0f, false}}) {
        SCOPED_TRACE(c.path);
        // All the cases share one player, so damage from the previous vehicle must not carry over
        // into this one.
        health->ResetHealth(1.0f);
        AI::WarAIController* body = Bring(c.path, c.dropHeight);
        ASSERT_NE(body, nullptr);
        Engine::GameObject* vehicle = &body->GameObject();
        bool hurt = false;
        // Only damage whose aggressor is this very vehicle counts. The body serves as the key by
        // which the handler is removed.
        health->OnDamage.Add(body, [&](float, int, Engine::GameObject* aggressor) { hurt |= aggressor == vehicle; });
        EXPECT_TRUE(StepUntil([&] { return hurt; }, 15.0f)) << "it never hurt the player";
        // The handler refers to a local of this pass, so it has to go before the pass ends, and
        // while the body still exists to name it.
        health->OnDamage.RemoveOwner(body);

        // The player's fire, as much as it takes.
        const Engine::Ref<AI::WarAIController> alive = body;
        // A million points in a single hit, with the player passed as the aggressor.
        vehicle->GetComponent<Health>()->ApplyDamage(1e6f, DamageTypes::Shot, player);
        Step(2);
        if (c.leavesWreck) {
            // The raw pointers to the vehicle may dangle by now, so only the tracking reference is
            // tested.
            EXPECT_FALSE(alive);
            EXPECT_NE(Engine::FindObjectOfType<SpecialVehicles::WreckHelper>(), nullptr);
        } else {
            ASSERT_TRUE(alive);
            // The cast gives null for any other state, so this passes only if the current state is
            // the dead one.
            EXPECT_NE(dynamic_cast<AI::WarAIStateDead*>(body->StateMachine()->Current()), nullptr);
            Engine::DestroyImmediate(vehicle);
        }
    }
}

}  // namespace
}  // namespace App
