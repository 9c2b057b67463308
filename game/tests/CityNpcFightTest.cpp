#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "ai/NavmeshWalker.h"
#include "ai/aggression/AggressionTracker.h"
#include "ai/modules/fight/FightAIModule.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/perception/AIScanner.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/WeaponInventory.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/input/InputUtils.h"
#include "game/GameContent.h"
#include "game/templates/HumanoidTemplate.h"
#include "game/templates/NpcSenses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/SceneManager.h"
#include "player/HumanoidAssembly.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"

namespace App {
namespace {

// The part of an NPC's brain these scenes need: a brave NPC fights back once punched, and draws its gun once
// it tracks the player, as when it heard his shot.
class BraveReflexes : public AI::AbstractAIScript {
public:
    void Start() override {
        tracker = GetComponent<AI::AggressionTracker>();
        scanner = GetComponent<AI::AIScanner>();
        fight = GetComponent<AI::FightAIModule>();
        shot = GetComponent<AI::ShotAIModule>();
        // As a brain does for an NPC that has a reason to care about the player.
        scanner->SetEnabled(true);
    }
    void Update() override {
        const bool armed = shot->gunType != GunType::Unknown;
        if (armed && scanner->HasTrackToPlayer())
            Switch(*shot, *fight);
        else if (tracker->PunchedRecently(30.0f))
            Switch(*fight, *shot);
        scanner->SetTrackShootable(shot->IsEnabled());
    }

private:
    static void Switch(Engine::Behaviour& on, Engine::Behaviour& off) {
        if (off.IsEnabled()) off.SetEnabled(false);
        if (!on.IsEnabled()) on.SetEnabled(true);
    }

    Engine::Ref<AI::AggressionTracker> tracker;
    Engine::Ref<AI::AIScanner> scanner;
    Engine::Ref<AI::FightAIModule> fight;
    Engine::Ref<AI::ShotAIModule> shot;
};

// The city with the player where he starts, facing north, and city NPCs the test places around him.
class CityNpcFightTest : public Testing::PlayerTestScene {
protected:
    CityNpcFightTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        StepSeconds(0.5f);
        player = Engine::FindWithTag(Tags::Player);
        playerHealth = player->GetComponent<Health>();
        playerHealth->OnDamage.Add([this](float, int type, Engine::GameObject* from) {
            if (from == npc) blowsFromNpc.push_back(type);
        });
    }

    // A city humanoid with its AI child at that offset from the player, facing him or turned away.
    void PlaceNpc(const glm::vec3& offset, const std::vector<GunType>& guns, bool facingPlayer) {
        const glm::vec3 at = player->Transform().Position() + offset;
        const float yaw = glm::degrees(std::atan2(-offset.x, -offset.z)) + (facingPlayer ? 0.0f : 180.0f);
        npc = Engine::Instantiate(Content::HumanoidTemplate(), at, Engine::Mathf::Euler({0.0f, yaw, 0.0f}));
        npc->SetTag(Tags::Enemy);
        Player::PutBodyOnLayer(*npc, Layers::Enemy);
        npc->AddComponent<Engine::NavMeshAgent>()->SetStoppingDistance(0.5f);
        Engine::GameObject* ai = Engine::GameObject::Create("AI", &npc->Transform());
        ai->AddComponent<AI::NavmeshWalker>();
        Content::AddNpcSenses(*npc, *ai, guns, AI::FightAILevel::Gangster);
        ai->AddComponent<BraveReflexes>();
    }

    Engine::GameObject* player = nullptr;
    Health* playerHealth = nullptr;
    Engine::GameObject* npc = nullptr;
    std::vector<int> blowsFromNpc;
};

TEST_F(CityNpcFightTest, AnNpcPunchedByThePlayerFightsBack) {
    PlaceNpc({0.0f, 0.0f, 1.0f}, {}, true);
    auto* tracker = npc->GetComponentInChildren<AI::AggressionTracker>();
    auto* crime = Engine::FindObjectOfType<Player::CrimeManager>();
    for (int press = 0; press < 10 && !tracker->PunchedRecently(30.0f); ++press) {
        Tap(InputUtils::Attack);
        StepSeconds(0.4f);
    }
    ASSERT_TRUE(tracker->PunchedRecently(30.0f)) << "the player's punches never landed";
    EXPECT_GT(crime->CriminalityValue(), 0.0f) << "punching a person is a crime";

    ASSERT_TRUE(StepUntil([&] { return !blowsFromNpc.empty(); }, 15.0f)) << "the NPC never hit back";
    EXPECT_EQ(blowsFromNpc.front(), DamageTypes::Punch);
}

// Back to back: the player fires away from the NPC, which has not seen him; it hears the shot, turns and
// opens fire.
TEST_F(CityNpcFightTest, AnArmedNpcShootsWhenThePlayerFiresNearIt) {
    for (Combat::CollectableGunLoad* load : Engine::FindObjectsOfType<Combat::CollectableGunLoad>())
        if (load->gunLoad.gunType == GunType::Pistol) load->Transform().SetPosition(player->Transform().Position());
    StepSeconds(0.5f);
    player->GetComponent<Combat::WeaponInventory>()->SwitchGun();
    StepSeconds(0.5f);
    ASSERT_EQ(player->GetComponent<Combat::ShotController>()->gunType, GunType::Pistol);

    PlaceNpc({0.0f, 0.0f, -10.0f}, {GunType::Pistol}, false);
    auto* scanner = npc->GetComponentInChildren<AI::AIScanner>();
    StepSeconds(1.0f);
    EXPECT_FALSE(scanner->HasTrackToPlayer()) << "a player behind its back goes unnoticed";
    Tap(InputUtils::Attack);
    ASSERT_TRUE(StepUntil([&] { return scanner->HasTrackToPlayer(); }, 2.0f)) << "the shot was not heard";

    ASSERT_TRUE(StepUntil([&] { return !blowsFromNpc.empty(); }, 10.0f)) << "the NPC never shot the player";
    EXPECT_EQ(blowsFromNpc.front(), DamageTypes::Shot);
}

}  // namespace
}  // namespace App
