/*
 * Covers what the HUD bars and the explosion do with a player object. The bars are never handed
 * the player: they are added to a separate object and must find it during the first Step, or log
 * what it lacks. The explosion gets its two looks through public fields and swaps them within the
 * call.
 */
#include <gtest/gtest.h>

#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/TypeNames.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/kit/KitLabel.h"
#include "platform/ui/kit/KitProgressBar.h"
#include "player/PlayerEnergyBar.h"
#include "player/PlayerExplosion.h"
#include "player/PlayerHealthBar.h"

namespace App::Player {
namespace {

class PlayerPartsTest : public Engine::EngineTest {
protected:
    PlayerPartsTest() { Tags::DeclareAll(); }

    // Without parts the object still has the name and tag of a player, so the bars find a player
    // that lacks Health and EnergyScript.
    Engine::GameObject* MakePlayer(bool withParts) {
        auto* player = Engine::GameObject::Create("Player");
        player->SetTag(Tags::Player);
        if (withParts) {
            player->AddComponent<Health>();
            player->AddComponent<EnergyScript>();
        }
        return player;
    }
};

TEST_F(PlayerPartsTest, HudBarsBindToThePlayerOnTheirFirstFrame) {
    Engine::GameObject* player = MakePlayer(true);
    auto* hud = Engine::GameObject::Create("Hud");
    auto* healthBar = hud->AddComponent<PlayerHealthBar>();
    auto* energyBar = hud->AddComponent<PlayerEnergyBar>();
    EXPECT_EQ(healthBar->GetHealth(), nullptr) << "not before the first frame";
    Step();
    EXPECT_EQ(healthBar->GetHealth(), player->GetComponent<Health>());
    EXPECT_EQ(energyBar->Energy(), player->GetComponent<EnergyScript>());
}

TEST_F(PlayerPartsTest, HudBarsLogWhatThePlayerLacks) {
    MakePlayer(false);
    auto* hud = Engine::GameObject::Create("Hud");
    hud->AddComponent<PlayerHealthBar>();
    hud->AddComponent<PlayerEnergyBar>();
    Step();
    // Both messages are expected after a single step, so one bar's missing part must not keep the
    // other from reporting.
    for (const std::string& type : {TypeNames::Of<Health>(), TypeNames::Of<EnergyScript>()})
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                                  "Component '" + type + "' not found on game object with name 'Player'."))
            << type;
}

TEST_F(PlayerPartsTest, ExplosionSwapsTheNormalLookForTheBurnedOne) {
    auto* player = MakePlayer(true);
    auto* normal = Engine::GameObject::Create("Normal", &player->Transform());
    auto* burned = Engine::GameObject::Create("Burned", &player->Transform());
    // Starts hidden, so that both checks below see a real change.
    burned->SetActive(false);
    auto* explosion = player->AddComponent<PlayerExplosion>();
    explosion->notBurnedGO = normal;
    explosion->burnedGO = burned;
    // Goes through the interface, the way a caller that knows only IExplosion would.
    static_cast<IExplosion*>(explosion)->Explode();
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(burned->ActiveSelf());
}

}  // namespace
}  // namespace App::Player
