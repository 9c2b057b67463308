/*
 * Checks that helicopter circuits cover the whole city, that none flies while the player is
 * unwanted, and that at three stars one comes, hits him and can be shot down. The fixture loads
 * the scene and gathers the player, his health, the crime manager and the circuits. Both combat
 * tests raise the crime value first and then step until a circuit's vehicle is active, because the
 * circuits look at the stars only at intervals. From there the outcome is read from health,
 * positions and object lifetimes.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/helicopter/HelicopterAI.h"
#include "ai/helicopter/SplineCircuit.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "game/GameContent.h"
#include "game/templates/City.h"
#include "game/templates/GunTemplates.h"
#include "game/tests/CityPopulation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "player/tests/PlayerTestScene.h"
#include "player/wanted/CrimeManager.h"

namespace App {
namespace {

// Three stars for the whole test: the value decays by 2 a second from here toward the threshold of 300.
constexpr float ThreeStars = 400.0f;

// The game scene, the player at his start in the park, the streets emptied so that no officer arrests him.
class CityHelicopterCircuitTest : public Testing::PlayerTestScene {
protected:
    CityHelicopterCircuitTest() : PlayerTestScene(false) {
        SetUpGame(world.Scenes());
        world.Scenes().LoadScene("RuvorIzaz (Simple)");
        Step();
        Testing::EmptyTheStreets();
        player = Engine::FindWithTag(Tags::Player);
        playerHealth = player->GetComponent<Health>();
        crime = Engine::FindObjectOfType<Player::CrimeManager>();
        // The flag includes inactive objects, so a circuit that is switched off at the start is
        // still in the list.
        circuits = Engine::FindObjectsOfType<AI::SplineCircuit>(true);
    }

    // A helicopter of a circuit that flies now, or none.
    Engine::GameObject* FlyingHelicopter() const {
        // A circuit may hold no vehicle or an inactive one; both are passed over, and the null
        // test comes before the object is asked anything.
        for (const AI::SplineCircuit* circuit : circuits)
            if (Engine::GameObject* helicopter = circuit->vehicle.Get(); helicopter && helicopter->ActiveInHierarchy())
                return helicopter;
        return nullptr;
    }

    // Stars raised; the circuits see them at their next check, at most 8 s later.
    Engine::GameObject* RaiseStarsAndWaitForAHelicopter() {
        crime->SetCrime(ThreeStars);
        // The extra half second lets a check that falls right at the end of the interval take
        // effect. On a timeout the lookup after it returns null, which the callers assert against.
        StepUntil([&] { return FlyingHelicopter() != nullptr; }, AI::SplineCircuit::CheckInterval + 0.5f);
        return FlyingHelicopter();
    }

    Engine::GameObject* player = nullptr;
    Health* playerHealth = nullptr;
    Player::CrimeManager* crime = nullptr;
    std::vector<AI::SplineCircuit*> circuits;
};

TEST_F(CityHelicopterCircuitTest, EveryPlaceInTheCityIsWithinReachOfACircuitAndNoneFliesUnwanted) {
    ASSERT_FALSE(circuits.empty());
    constexpr float Edge = Content::CityPlan::HalfExtent;
    for (float x = -Edge; x <= Edge; x += 5.0f)
        for (float z = -Edge; z <= Edge; z += 5.0f) {
            // The start value is larger than any distance in the city, so a place with no circuit
            // near it fails the comparison.
            float nearest = 1e9f;
            for (const AI::SplineCircuit* circuit : circuits) {
                // Height is left out, as reach is measured on the ground: a circuit at (30, 60,
                // 40) is 50 m from the origin, not 78.
                const glm::vec3 offset = circuit->Transform().Position() - glm::vec3(x, 0.0f, z);
                nearest = std::min(nearest, glm::length(glm::vec2(offset.x, offset.z)));
            }
            EXPECT_LT(nearest, AI::SplineCircuit::ActiveRadius) << "no circuit near " << x << ", " << z;
        }
    // Waiting past one whole interval gives each circuit a check at which it could have launched,
    // without which the absence would prove nothing.
    StepSeconds(AI::SplineCircuit::CheckInterval + 0.5f);
    EXPECT_EQ(FlyingHelicopter(), nullptr) << "no stars, no helicopter";
}

TEST_F(CityHelicopterCircuitTest, AtThreeStarsAHelicopterFliesItsCircuitAndShootsThePlayer) {
    Engine::GameObject* helicopter = RaiseStarsAndWaitForAHelicopter();
    ASSERT_NE(helicopter, nullptr) << "three stars in the park bring no helicopter";
    const glm::vec3 from = helicopter->Transform().Position();
    // Told at the hit, by whom.
    bool hurtByAHelicopter = false;
    // The aggressor can be null, so it is tested before its components are read. Damage from
    // anything without a HelicopterAI leaves the flag down.
    playerHealth->OnDamage.Add(playerHealth, [&](float, int, Engine::GameObject* aggressor) {
        if (aggressor && aggressor->GetComponent<AI::HelicopterAI>()) hurtByAHelicopter = true;
    });
    // At 2 a second the crime value loses at most about 47 over the 8.5 s and 15 s waits, so it
    // stays near 353, above the threshold.
    ASSERT_TRUE(StepUntil([&] { return hurtByAHelicopter; }, 15.0f)) << "the player was never hit";
    EXPECT_LT(playerHealth->GetCurrentHealthNumeric(), playerHealth->MaxHealth());
    ASSERT_NE(FlyingHelicopter(), nullptr);
    const glm::vec3 to = helicopter->Transform().Position();
    EXPECT_GT(glm::distance(from, to), 5.0f) << "it flies its circuit";
    EXPECT_GT(to.y, 40.0f) << "above the roofs";
}

TEST_F(CityHelicopterCircuitTest, ThePlayersShotsBringAHelicopterDownIntoItsBurnedModel) {
    Engine::GameObject* helicopter = RaiseStarsAndWaitForAHelicopter();
    ASSERT_NE(helicopter, nullptr);
    // The Ref turns false once the object is destroyed, which the raw pointer cannot show. It is
    // taken while the helicopter is still alive.
    Engine::Ref<Engine::GameObject> target = helicopter;
    auto* health = helicopter->GetComponent<Health>();
    Engine::Transform* burnedModel = helicopter->Transform().Find("BurnedModel");
    ASSERT_NE(burnedModel, nullptr);
    // Held separately because the model leaves the helicopter's hierarchy later and can then no
    // longer be found through it.
    Engine::Ref<Engine::GameObject> burned = &burnedModel->GameObject();
    // The player's rifle, held over his head and fired at the cabin as fast as the test steps.
    Engine::GameObject* rifle = Engine::Instantiate(*Content::GunTemplate(GunType::Qk47));
    auto* launcher = rifle->GetComponent<Combat::WeaponLauncher>();
    launcher->SetOwner(player);
    launcher->SetInfinityAmmo(true);
    launcher->SetFireRate(0.0f);
    // The condition does the shooting: each time it is asked, it places the rifle, aims and fires
    // once. Placing comes before aiming, since the direction depends on where the rifle is. The
    // aim point is in the helicopter's own space, so it follows every turn and bank of the flight.
    const bool downed = StepUntil(
        [&] {
            rifle->Transform().SetPosition(player->Transform().Position() + glm::vec3(0.0f, 3.0f, 0.0f));
            rifle->Transform().LookAt(helicopter->Transform().TransformPoint({0.0f, 1.3f, 0.6f}));
            launcher->Shoot();
            return health->Dead();
        },
        10.0f);
    ASSERT_TRUE(downed) << "its health is at " << health->GetCurrentHealthNumeric();
    Engine::DestroyImmediate(rifle);
    // From here on only the two Refs are read, as the helicopter's raw pointers are dead once it
    // is gone.
    ASSERT_TRUE(StepUntil([&] { return !target; }, 8.0f)) << "it never exploded";
    ASSERT_TRUE(burned) << "gone with the helicopter";
    EXPECT_TRUE(burned->ActiveInHierarchy());
    // Without a parent the wreck does not share the helicopter's destruction.
    EXPECT_EQ(burned->Transform().Parent(), nullptr) << "left at the scene's top level";
}

}  // namespace
}  // namespace App
