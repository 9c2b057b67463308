#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/NavmeshWalker.h"
#include "ai/SmartPooler.h"
#include "ai/modules/shooting/ShotAIModule.h"
#include "ai/perception/AIScanner.h"
#include "ai/tests/fixtures/WalkingNpcScene.h"
#include "combat/AdvancedFightController.h"
#include "combat/guns/RayShoot.h"
#include "combat/guns/WeaponLauncher.h"
#include "combat/shooting/PlayerGunsAssembly.h"
#include "combat/shooting/ShotController.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "vehicles/tests/fixtures/FixtureCar.h"

namespace App::AI {
namespace {

// A gun whose bullets are rays of 10 damage, with a large clip, so that no reload comes between shots.
std::shared_ptr<Engine::Template> Gun(GunType type, bool automatic) {
    auto bullet = std::make_shared<Engine::Template>("Bullet", [](Engine::GameObject& root) {
        root.AddComponent<Combat::RayShoot>()->SetDamage(10);
    });
    return std::make_shared<Engine::Template>("Gun", [=](Engine::GameObject& root) {
        auto* launcher = root.AddComponent<Combat::WeaponLauncher>();
        launcher->SetGunType(type);
        launcher->SetIsAutomat(automatic);
        launcher->SetMissile(bullet);
        launcher->SetOnActive(true);
        launcher->SetFireRate(0.1f);
        launcher->SetSpread(0.0f);
        launcher->SetAmmoMax(1000);
        launcher->SetAmmo(1000);
        auto* muzzle = Engine::GameObject::Create("Muzzle", &root.Transform());
        launcher->SetMissileOuter({&muzzle->Transform()});
    });
}

// An NPC at the origin of the small mesh with a pistol and a rifle, its perception asked for the line of fire
// as its brain would ask, and the shot module the test switches on. The player stands 8 m ahead.
class ShotAIModuleTest : public Engine::EngineTest {
protected:
    ShotAIModuleTest() {
        // Before anything looks the pool up: a miss is remembered for the scene.
        Engine::GameObject::Create("Pool")->AddComponent<SmartPooler>();
        Testing::BuildWalkingNpcScene(world);
        player = Engine::FindWithTag(Tags::Player);
        player->Transform().SetPosition({0.0f, 0.0f, 8.0f});
        walker = Testing::MakeWalkingNpc({0.0f, 0.0f, 0.0f});
        Engine::GameObject& body = walker->ComponentsRoot().GameObject();
        Combat::HoldGuns(body, {Gun(GunType::Pistol, false), Gun(GunType::Qk47, true)});
        shots = body.GetComponent<Combat::ShotController>();
        for (Combat::IWeapon* weapon : shots->GetAllWeapons())
            weapon->RegisterOnShot(this, [this] { ++fired; });
        scanner = walker->GameObject().AddComponent<AIScanner>();
        scanner->SetTrackShootable(true);
        // Guns are ready a moment after the game starts.
        StepSeconds(0.5f);
    }

    ShotAIModule* StartShooting(GunType gun) {
        Engine::GameObject& ai = walker->GameObject();
        ai.SetActive(false);
        auto* module = ai.AddComponent<ShotAIModule>();
        module->gunType = gun;
        ai.SetActive(true);
        return module;
    }

    Engine::GameObject* player = nullptr;
    NavmeshWalker* walker = nullptr;
    Combat::ShotController* shots = nullptr;
    AIScanner* scanner = nullptr;
    int fired = 0;
};

TEST_F(ShotAIModuleTest, ASingleShotGunFiresAtOnceAndThenOncePerIntervalAndHitsThePlayer) {
    auto* health = player->GetComponent<Health>();
    const float before = health->GetCurrentHealthNumeric();
    StartShooting(GunType::Pistol);
    Step();
    EXPECT_EQ(fired, 1) << "the first shot comes in the first frame of firing";
    StepSeconds(2.5f);
    EXPECT_EQ(fired, 3);
    EXPECT_LT(health->GetCurrentHealthNumeric(), before) << "the bullets fly at the player";
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay) << "stands to shoot";
    for (Combat::IWeapon* weapon : shots->GetAllWeapons())
        EXPECT_EQ(weapon->GetAmmoReserve(), std::numeric_limits<int>::max());
}

TEST_F(ShotAIModuleTest, AnAutomaticGunFiresAtItsOwnRate) {
    StartShooting(GunType::Qk47);
    StepSeconds(1.0f);
    // This gun's own rate is one shot per 0.2 s, far above the one pull per second.
    EXPECT_GE(fired, 4);
}

TEST_F(ShotAIModuleTest, ATargetOutOfRangeIsApproachedWithoutFiring) {
    player->Transform().SetPosition({0.0f, 0.0f, 18.0f});
    StartShooting(GunType::Qk47);
    StepSeconds(0.3f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::FollowTarget);
    EXPECT_EQ(walker->TargetTransform(), &player->Transform());
    EXPECT_EQ(walker->Speed(), NavmeshWalkerSpeed::Run);
}

// The NPC does not shoot the car to pieces to get at him: it walks up instead.
TEST_F(ShotAIModuleTest, ThePlayersOwnCarBetweenThemKeepsTheNpcWalkingWithoutFiring) {
    Vehicles::VehicleComponents* car = Testing::MakeFixtureCar({0.0f, 0.0f, 8.0f});
    player->GetComponent<Vehicles::CarDriver>()->RunDirectlySitting(*car);
    // The perception's next look sees the car.
    StepSeconds(scanner->interval);
    StartShooting(GunType::Pistol);
    StepSeconds(1.0f);
    EXPECT_FALSE(scanner->Shootable());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(walker->State(), NavmeshWalkerState::FollowTarget);
}

class ShotAIModuleGrabTest : public ShotAIModuleTest, public testing::WithParamInterface<GunType> {
protected:
    // The player fights a weak enemy just beyond him, on the far side from the NPC, until a press starts a grab
    // (a weak enemy is grabbed at most presses). Returns the player's fight controller, locked in the grab.
    AdvancedFightController* PlayerGrabsAnEnemy() {
        auto* enemy = Engine::Instantiate(Testing::TestHumanoid(), {0.0f, 0.0f, 9.0f},
                                          Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
        enemy->SetTag(Tags::Enemy);
        enemy->SetLayer(Layers::Enemy);
        auto* enemyHealth = enemy->GetComponent<Health>();
        enemyHealth->SetMaxHealth(1000.0f);
        auto* fight = player->GetComponent<AdvancedFightController>();
        fight->Run();
        for (int attempt = 0; attempt < 12 && !fight->RunningCustomMovement(); ++attempt) {
            player->Transform().SetPositionAndRotation({0.0f, 0.0f, 8.0f}, Engine::Mathf::Euler({0.0f, 0.0f, 0.0f}));
            enemy->Transform().SetPositionAndRotation({0.0f, 0.0f, 9.0f}, Engine::Mathf::Euler({0.0f, 180.0f, 0.0f}));
            enemyHealth->ResetHealth(0.04f);  // 40 hit points
            Step(3);
            fight->Control(true, true, false);
            Step();
            for (int frame = 0; frame < 90 && !fight->RunningCustomMovement(); ++frame) Step();
        }
        return fight;
    }
};

// The NPC does not shoot into a grab or throw of the melee system: no pull and no held trigger, so that an
// automatic gun is silent too. It fires again once the move is over.
TEST_P(ShotAIModuleGrabTest, FireIsHeldEntirelyWhileThePlayerPerformsAGrab) {
    AdvancedFightController* fight = PlayerGrabsAnEnemy();
    ASSERT_TRUE(fight->RunningCustomMovement()) << "the player never grabbed";
    StartShooting(GetParam());
    // Counted up to the last frame that ends with the grab still on: the frame it ends in may fire.
    int grabFrames = 0, firedInGrab = 0;
    for (; grabFrames < 60 * 10; ++grabFrames) {
        Step();
        if (!fight->RunningCustomMovement()) break;
        firedInGrab = fired;
    }
    ASSERT_GE(grabFrames, 10) << "too short a grab to watch";
    EXPECT_EQ(firedInGrab, 0) << "fired into the grab";
    EXPECT_EQ(walker->State(), NavmeshWalkerState::Stay) << "stands ready to fire";
    StepSeconds(0.5f);
    EXPECT_GT(fired, 0) << "the fire resumes after the move";
}

INSTANTIATE_TEST_SUITE_P(Guns, ShotAIModuleGrabTest, testing::Values(GunType::Pistol, GunType::Qk47),
                         [](const testing::TestParamInfo<GunType>& info) {
                             return info.param == GunType::Pistol ? "SingleShot" : "Automatic";
                         });

}  // namespace
}  // namespace App::AI
