#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "ai/TankSpawnPoint.h"
#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/testing/EngineTest.h"
#include "special_vehicles/WreckHelper.h"
#include "special_vehicles/tank/DistantTankDestroyer.h"
#include "special_vehicles/tank/FindTank.h"
#include "special_vehicles/tank/TankTowerDestroyEffect.h"

namespace App::Vehicles::Tank {
namespace {

class TankWreckTest : public Engine::EngineTest {
protected:
    TankWreckTest() { Tags::DeclareAll(); }
};

// A wreck rolling east: a hull with its turret, a body of its own, and a camera anchor on a pivot.
struct Wreck {
    Engine::GameObject* root;
    Engine::Rigidbody* turret;
    SpecialVehicles::WreckHelper* helper;
};

Wreck MakeWreck() {
    auto* root = Engine::GameObject::Create("TankWreck");
    root->SetActive(false);
    root->SetTag(Tags::Vehicle);
    auto* body = root->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    root->AddComponent<Engine::BoxCollider>()->SetSize({3.0f, 1.0f, 5.0f});
    auto* tower = Engine::GameObject::Create("Tower", &root->Transform());
    tower->SetTag(Tags::Vehicle);
    tower->Transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* turret = tower->AddComponent<Engine::Rigidbody>();
    tower->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 0.6f, 2.0f});
    auto* pivot = Engine::GameObject::Create("CameraPivot", &root->Transform());
    auto* helper = root->AddComponent<SpecialVehicles::WreckHelper>();
    helper->cameraTarget = &Engine::GameObject::Create("CameraTarget", &pivot->Transform())->Transform();
    helper->tankTower = &tower->Transform();
    root->AddComponent<TankTowerDestroyEffect>()->towerRigidbody = turret;
    return {root, turret, helper};
}

// The wreck takes the live tank's turret angle and camera pivot; at its first frame its turret is blown off, up
// at 15 m/s on top of the wreck's own motion with at most 5 m/s sideways and along, and is gone 12 s later. With
// nobody watching the wreck, its helper simply switches off.
TEST_F(TankWreckTest, TheWreckKeepsTheLiveTurretsPoseAndBlowsItsTurretOff) {
    auto* live = Engine::GameObject::Create("LiveTank");
    auto* liveTower = Engine::GameObject::Create("Tower", &live->Transform());
    liveTower->Transform().SetLocalRotation(Engine::Mathf::Euler(0.0f, 70.0f, 0.0f));
    auto* livePivot = Engine::GameObject::Create("CameraPivot", &live->Transform());
    livePivot->Transform().SetLocalRotation(Engine::Mathf::Euler(10.0f, 0.0f, 0.0f));
    auto* liveAnchor = Engine::GameObject::Create("CameraTarget", &livePivot->Transform());

    Wreck wreck = MakeWreck();
    wreck.helper->FixTankTower(&liveAnchor->Transform(), &liveTower->Transform());
    EXPECT_NEAR(wreck.helper->tankTower->LocalEulerAngles().y, 70.0f, 0.01f);
    EXPECT_NEAR(wreck.helper->cameraTarget->Parent()->LocalEulerAngles().x, 10.0f, 0.01f);

    wreck.root->SetActive(true);
    wreck.root->GetComponent<Engine::Rigidbody>()->SetVelocity({2.0f, 0.0f, 0.0f});
    Step();
    const glm::vec3 thrown = wreck.turret->Velocity();
    EXPECT_NEAR(thrown.y, 15.0f, 0.5f);
    EXPECT_GE(thrown.x, 2.0f - 5.0f);
    EXPECT_LE(thrown.x, 2.0f + 5.0f);
    EXPECT_LE(std::abs(thrown.z), 5.0f);
    EXPECT_EQ(wreck.turret->Transform().Parent(), nullptr) << "off the wreck";
    EXPECT_EQ(wreck.turret->GameObject().Tag(), Tags::Untagged);
    EXPECT_FALSE(wreck.root->GetComponent<TankTowerDestroyEffect>()->Enabled()) << "once";
    EXPECT_FALSE(wreck.helper->Enabled()) << "no wreck camera to hand back";

    const Engine::Ref<Engine::GameObject> turret = &wreck.turret->GameObject();
    StepSeconds(11.8f);
    EXPECT_TRUE(turret);
    StepSeconds(0.4f);
    EXPECT_FALSE(turret);
    EXPECT_NE(Engine::FindObject("TankWreck"), nullptr) << "the hull stays";
}

// A tank farther than 300 m from the player is removed, and the point it came from learns where it stood.
TEST_F(TankWreckTest, ATankLeftFartherThan300MetresIsRemovedAndItsPointTold) {
    Engine::GameObject::Create("Player")->SetTag(Tags::Player);
    struct Case {
        float distance;
        bool fromPoint;
        bool removed;
    };
    const Case cases[] = {{300.0f, true, false}, {301.0f, true, true}, {301.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.fromPoint ? " m, from a point" : " m, placed"));
        auto* point = Engine::GameObject::Create("TankSpawnPoint")->AddComponent<AI::TankSpawnPoint>();
        auto* tank = Engine::GameObject::Create("Tank");
        tank->Transform().SetPosition({0.0f, 0.0f, c.distance});
        auto* remover = tank->AddComponent<DistantTankDestroyer>();
        if (c.fromPoint) remover->SetSpawnPoint(point);
        const Engine::Ref<Engine::GameObject> alive = tank;
        Step(3);
        EXPECT_EQ(static_cast<bool>(alive), !c.removed);
        EXPECT_EQ(point->LostDistant(), c.removed && c.fromPoint);
        if (point->LostDistant()) {
            EXPECT_EQ(point->LostDistantPosition(), glm::vec3(0.0f, 0.0f, c.distance));
        }
        if (alive) Engine::Destroy(tank);
        Engine::Destroy(&point->GameObject());
        Step();
    }
}

// The hint shows for 6 s the first two times the scene starts, counting each showing, and never after.
TEST_F(TankWreckTest, TheFindTankHintShowsOnTheFirstTwoStartsOnly) {
    struct Start {
        bool shown;
        int storedAfter;
    };
    for (const Start& start : {Start{true, 1}, Start{true, 2}, Start{false, 2}, Start{false, 2}}) {
        SCOPED_TRACE("stored before: " + std::to_string(Engine::Store().GetInt(FindTank::StoreKey)));
        auto* hint = Engine::GameObject::Create("FindTankHint");
        hint->AddComponent<FindTank>();
        Step();
        EXPECT_EQ(hint->ActiveSelf(), start.shown);
        StepSeconds(5.8f);
        EXPECT_EQ(hint->ActiveSelf(), start.shown);
        StepSeconds(0.4f);
        EXPECT_FALSE(hint->ActiveSelf());
        EXPECT_EQ(Engine::Store().GetInt(FindTank::StoreKey), start.storedAfter);
        Engine::Destroy(hint);
        Step();
    }
}

}  // namespace
}  // namespace App::Vehicles::Tank
