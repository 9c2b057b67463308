/*
 * Checks a blast whose front grows frame by frame: whom it hits and when, how damage and push fall
 * off, and when it ends. Target builds a small box with Health and records the damage it takes,
 * while the blast's own callback records the frame of each reported target. A test places its
 * targets, calls Explode, advances with RunFrames and compares the two records. They can differ: a
 * blast without damage still reports its targets but leaves no damage entry.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/BreakableItemInstantiate.h"
#include "combat/ProgressiveExplosion.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/EngineTest.h"
#include "player/RagdollHelper.h"
#include "player/tests/HumanoidTestScene.h"
#include "player/tests/fixtures/TestCharacters.h"
#include "vehicles/VehicleComponents.h"

namespace App::Combat {
namespace {

// Both records are keyed by object name, so targets within a test need different names or their
// hits would be merged.
class ProgressiveExplosionTest : public Engine::EngineTest {
protected:
    ProgressiveExplosionTest() {
        Testing::BuildHumanoidTestScene();
        explosion = Engine::GameObject::Create("Blast")->AddComponent<ProgressiveExplosion>();
        explosion->SetTargetHit([this](Health& target) { hitFrames[target.GameObject().Name()].push_back(frame); });
        // This frame goes past RunFrames and is not counted.
        Step();
    }

    // A small tagged box with hit points, its root at the point; every hit it takes is recorded.
    Health* Target(const std::string& name, const glm::vec3& at, std::string_view tag = Tags::Enemy,
                   Engine::GameObject* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name, parent ? &parent->Transform() : nullptr);
        object->SetTag(tag);
        // The position is set after the parent, as a world position, so a child stands at the
        // given point and not at an offset from its parent.
        object->Transform().SetPosition(at);
        object->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
        auto* health = object->AddComponent<Health>();
        // The name is copied into the handler, which lives on after this call returns.
        health->OnDamage.Add([this, name](float damage, int type, Engine::GameObject* aggressor) {
            damages[name].push_back({damage, type, aggressor});
        });
        return health;
    }

    // Runs frames one by one, so that each hit can be told by the frame of the blast it came in.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so hits that come during the first frame carry number 1.
            ++frame;
            Step();
        }
    }

    struct Damage {
        float amount;
        int type;
        Engine::GameObject* aggressor;
    };
    ProgressiveExplosion* explosion;
    // Runs on across several blasts in a test, so exact frame numbers are compared only for a
    // first blast.
    int frame = 0;
    std::map<std::string, std::vector<int>> hitFrames;
    std::map<std::string, std::vector<Damage>> damages;
};

// The front grows a third of a metre per frame at the default speed.
TEST_F(ProgressiveExplosionTest, FrontReachesEachTargetByItsDistanceAndEndsPastTheRadius) {
    // At 20 m/s and 60 frames a second the front stands at n/3 m after frame n. It passes 0.5 m in
    // frame 2 (0.67), 1.5 m in frame 5 (1.67) and 2.5 m in frame 8 (2.67). The near face of the
    // last box is at 3.4 m, outside the 3 m radius.
    Target("Near", {0.5f, 0.0f, 0.0f});
    Target("Middle", {0.0f, 0.0f, 1.5f});
    Target("Far", {-2.5f, 0.0f, 0.0f});
    Target("Outside", {3.6f, 0.0f, 0.0f});
    auto* attacker = Engine::GameObject::Create("Attacker");
    explosion->Explode({0.0f, 0.0f, 0.0f}, attacker);
    EXPECT_TRUE(explosion->IsRunning());
    // The targets are gathered when the blast starts, before any frame has run.
    EXPECT_EQ(explosion->PendingTargets(), 3);
    EXPECT_FLOAT_EQ(explosion->MaxRadius(), 3.0f);
    RunFrames(8);
    EXPECT_EQ(hitFrames["Near"], std::vector<int>{2});
    EXPECT_EQ(hitFrames["Middle"], std::vector<int>{5});
    EXPECT_EQ(hitFrames["Far"], std::vector<int>{8});
    EXPECT_TRUE(explosion->IsRunning()) << "3 m at 20 m/s lasts 0.15 s";
    // Frame 9 brings the front to about 3 m, where rounding decides; frame 11 is clear of it at
    // 3.67 m.
    RunFrames(3);
    EXPECT_FALSE(explosion->IsRunning());
    EXPECT_EQ(hitFrames.count("Outside"), 0u);
    for (const auto& [name, hits] : damages) {
        ASSERT_EQ(hits.size(), 1u) << name;
        EXPECT_EQ(hits[0].type, DamageTypes::Shot) << name;
        EXPECT_EQ(hits[0].aggressor, attacker) << name;
    }
}

TEST_F(ProgressiveExplosionTest, DamageFallsOffFromTheLoweredOriginToAFloor) {
    struct Case {
        const char* name;
        glm::vec3 at;
        float damage;
    };
    // Measured from 1 m below the origin, over the 3 m radius.
    const Case cases[] = {
        {"At the origin", {0.0f, 0.0f, 0.0f}, 500.0f * (1.0f - 1.0f / 3.0f)},
        {"1 m beside", {1.0f, 0.0f, 0.0f}, 500.0f * (1.0f - std::sqrt(2.0f) / 3.0f)},  // about 264
        {"2 m beside", {0.0f, 0.0f, -2.0f}, 500.0f * (1.0f - std::sqrt(5.0f) / 3.0f)},
        {"2.9 m beside", {-2.9f, 0.0f, 0.0f}, 125.0f},  // the floor, 0.25 of 500
        {"1 m below", {0.0f, -1.0f, 1.2f}, 500.0f * (1.0f - 1.2f / 3.0f)},
    };
    // Damage is 500 x (1 - d/3) with d measured from (0, -1, 0), but at least 125. The target 2.9
    // m beside has d = 3.07, which would give less than nothing, so it gets the floor. The one 2 m
    // beside has d = 2.24 and stays just above it with about 127. The one below is level with the
    // lowered origin, so its 1.2 m count in full and give 300.
    for (const auto& c : cases) Target(c.name, c.at);
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    for (const auto& c : cases) {
        ASSERT_EQ(damages[c.name].size(), 1u) << c.name;
        EXPECT_NEAR(damages[c.name][0].amount, c.damage, 0.01f) << c.name;
    }
    EXPECT_NEAR(damages["1 m beside"][0].amount, 264.3f, 0.1f);

    // The records are not cleared between blasts: damage entries must stay at one while reported
    // hits rise to two.
    explosion->Damage = 0.0f;
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    EXPECT_EQ(damages["1 m beside"].size(), 1u) << "no damage, no hit on the health";
    EXPECT_EQ(hitFrames["1 m beside"].size(), 2u) << "but the target is still reported";
}

TEST_F(ProgressiveExplosionTest, EntityWithSeveralCollidersInRangeIsHitOnceAndItsRootStretchesTheBlast) {
    // A long vehicle: its root stands out of range, two of its body colliders reach in.
    auto* truck = Target("Truck", {4.5f, 0.0f, 0.0f}, Tags::Vehicle);
    // Both parts belong to the truck's Health and reach into the 3 m radius, while the truck's own
    // box begins at 4.3 m.
    for (float x : {2.5f, 2.2f}) {
        auto* part = Engine::GameObject::Create("Body", &truck->Transform());
        part->SetTag(Tags::VehicleCollider);
        part->Transform().SetPosition({x, 0.0f, 0.0f});
        part->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
    }
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_EQ(explosion->PendingTargets(), 1);
    // The root at 4.5 m sets both the blast's end and the moment of the hit: the front is at 4.33
    // m after frame 13 and at 4.67 m after frame 14.
    EXPECT_FLOAT_EQ(explosion->MaxRadius(), 4.5f);
    RunFrames(13);
    EXPECT_TRUE(hitFrames["Truck"].empty()) << "the front is at 4.33 m";
    RunFrames(1);
    EXPECT_EQ(hitFrames["Truck"], std::vector<int>{14});
    EXPECT_TRUE(explosion->IsRunning()) << "the blast lasts until its front passes 4.5 m";
    RunFrames(1);
    EXPECT_FALSE(explosion->IsRunning());
    ASSERT_EQ(damages["Truck"].size(), 1u);
    // Measured from the lowered origin the root is 4.6 m away, beyond the 3 m of the falloff, so
    // the floor of 125 applies. Stretching the blast does not stretch the falloff.
    EXPECT_FLOAT_EQ(damages["Truck"][0].amount, 125.0f);
}

TEST_F(ProgressiveExplosionTest, OwnersOwnColliderIsSkippedButAPassengerOfItsVehicleIsHit) {
    auto* car = Target("Car", {1.0f, 0.0f, 0.0f}, Tags::Vehicle);
    // The passenger is a child of the car but has its own Health, so being under the owner does
    // not spare it.
    Target("Passenger", {1.0f, 0.5f, 0.0f}, Tags::Enemy, &car->GameObject());
    auto* shooter = Target("Shooter", {-1.0f, 0.0f, 0.0f});
    explosion->Explode({0.0f, 0.0f, 0.0f}, &car->GameObject());
    RunFrames(12);
    EXPECT_TRUE(damages["Car"].empty());
    ASSERT_EQ(damages["Passenger"].size(), 1u);
    EXPECT_EQ(damages["Passenger"][0].aggressor, &car->GameObject());
    EXPECT_EQ(damages["Shooter"].size(), 1u);

    explosion->Explode({0.0f, 0.0f, 0.0f}, &shooter->GameObject());
    RunFrames(12);
    EXPECT_EQ(damages["Car"].size(), 1u) << "a new blast has a new owner";
    // The count includes the first blast, so staying at one means that the second spared its
    // owner.
    EXPECT_EQ(damages["Shooter"].size(), 1u);
}

TEST_F(ProgressiveExplosionTest, MovingTargetIsHitWhereTheFrontFindsItOrNotAtAll) {
    auto* runner = Target("Runner", {1.5f, 0.0f, 0.0f});
    auto* escaper = Target("Escaper", {0.0f, 0.0f, 2.0f});
    auto* vanisher = Target("Vanisher", {0.0f, 0.0f, -2.0f});
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    // The front is at 0.67 m now, short of the three targets, so each of them is still pending
    // when it is moved or destroyed.
    RunFrames(2);
    runner->Transform().SetPosition({2.5f, 0.0f, 0.0f});
    escaper->Transform().SetPosition({0.0f, 0.0f, 6.0f});
    Engine::Destroy(&vanisher->GameObject());
    RunFrames(12);
    // Frame 8 fits the new place at 2.5 m; at its old place of 1.5 m the runner would have been
    // hit in frame 5.
    EXPECT_EQ(hitFrames["Runner"], std::vector<int>{8});
    EXPECT_TRUE(hitFrames["Escaper"].empty());
    EXPECT_TRUE(hitFrames["Vanisher"].empty());
    EXPECT_FALSE(explosion->IsRunning());
    EXPECT_EQ(explosion->PendingTargets(), 0) << "the blast forgets who it missed";
}

TEST_F(ProgressiveExplosionTest, StartsOnActivationAtItsPositionAndANewStartForgetsTheOldTargets) {
    Target("Here", {20.5f, 0.0f, 0.0f});
    auto* waiting = Target("Waiting", {-2.5f, 0.0f, 0.0f});
    auto* owner = Engine::GameObject::Create("Owner");
    // No frame runs before the restart, so the target at -2.5 m is still pending from this blast
    // and would be hit if the list were kept.
    explosion->Explode({0.0f, 0.0f, 0.0f}, owner);
    explosion->ExplodeOnActiation = true;
    explosion->Transform().SetPosition({20.0f, 0.0f, 0.0f});
    explosion->SetEnabled(false);
    // Enabling the component starts a blast at its present position, 0.5 m from the target at 20.5
    // m.
    explosion->SetEnabled(true);
    EXPECT_EQ(explosion->Origin(), glm::vec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(explosion->Owner(), owner) << "the owner is kept";
    RunFrames(12);
    EXPECT_TRUE(damages[waiting->GameObject().Name()].empty());
    ASSERT_EQ(damages["Here"].size(), 1u);
    EXPECT_EQ(damages["Here"][0].aggressor, owner);

    // Switching the whole object off and on must start a blast just as switching the component
    // did.
    explosion->GameObject().SetActive(false);
    explosion->GameObject().SetActive(true);
    EXPECT_TRUE(explosion->IsRunning()) << "each activation is a blast";
    RunFrames(12);
    EXPECT_EQ(damages["Here"].size(), 2u);
}

TEST_F(ProgressiveExplosionTest, HitThatStartsANewBlastEndsTheOldOne) {
    // A ring reached in one frame: the first hit restarts the blast where nothing stands.
    for (int i = 0; i < 5; ++i) {
        // Five targets 72 degrees apart at 0.5 m are all reached in frame 2, so four are still to
        // come when the first hit is reported.
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        Target("Ring " + std::to_string(i), {0.5f * std::cos(angle), 0.0f, 0.5f * std::sin(angle)});
    }
    int hits = 0;
    explosion->SetTargetHit([&](Health&) {
        // Explode is called from inside the blast's own handling of a hit, while it is going
        // through its targets. The replaced list must not be walked further, or the other four
        // would be hit too.
        if (++hits == 1) explosion->Explode({30.0f, 0.0f, 0.0f}, nullptr);
    });
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(explosion->Origin(), glm::vec3(30.0f, 0.0f, 0.0f));
}

TEST_F(ProgressiveExplosionTest, HumanAtTheFloorOfTheFalloffIsRagdolledAndThrownByTheHips) {
    auto* human = Engine::Instantiate(Testing::TestHumanoid(), {2.9f, 0.0f, 0.0f});
    human->SetName("Human");
    human->SetTag(Tags::Enemy);
    auto* ragdoll = human->GetComponent<Player::RagdollHelper>();
    auto* health = human->GetComponent<Health>();
    Step(2);
    ASSERT_NE(ragdoll->HipsTransform(), nullptr);
    auto* hips = ragdoll->HipsTransform()->GetComponent<Engine::Rigidbody>();
    glm::vec3 hipsVelocity{0.0f};
    // The velocity is read inside the callback, when the push has already been applied, because
    // gravity and the ragdoll's joints change it in the frames that follow.
    explosion->SetTargetHit([&](Health& target) {
        if (&target == health) hipsVelocity = hips->Velocity();
    });
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    EXPECT_TRUE(ragdoll->VeryRagdolled());
    // The human starts with 500. At 2.9 m beside the origin it is 3.07 m from the lowered one, so
    // it takes the floor of 125.
    EXPECT_FLOAT_EQ(health->GetCurrentHealthNumeric(), 500.0f - 125.0f);
    // 0.25 of the force along the offset from the lowered origin, times the hips' mass and the human share:
    // a velocity change of 0.25 x 200 x 0.5.
    const glm::vec3 expected = glm::normalize(glm::vec3(2.9f, 1.0f, 0.0f)) * 25.0f;
    EXPECT_NEAR(glm::distance(hipsVelocity, expected), 0.0f, 1.0f)
        << hipsVelocity.x << " " << hipsVelocity.y << " " << hipsVelocity.z;
}

TEST_F(ProgressiveExplosionTest, VehicleIsThrownByItsMassOnlyWhenItIsADrivableVehicle) {
    struct Body {
        Health* health;
        Engine::Rigidbody* body;
    };
    auto makeCar = [&](const std::string& name, const glm::vec3& at, bool drivable) {
        auto* health = Target(name, at, Tags::Vehicle);
        auto* body = health->GameObject().AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        // Without gravity any velocity comes from the blast, which allows the exact comparison
        // with zero for the crate.
        body->SetUseGravity(false);
        // This component is the only difference between the two bodies; mass, height and distance
        // are the same.
        if (drivable) health->GameObject().AddComponent<Vehicles::VehicleComponents>();
        return Body{health, body};
    };
    const Body car = makeCar("Car", {1.0f, 0.5f, 0.0f}, true);
    const Body crate = makeCar("Crate", {-1.0f, 0.5f, 0.0f}, false);
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    EXPECT_EQ(damages["Crate"].size(), 1u);
    EXPECT_EQ(crate.body->Velocity(), glm::vec3(0.0f)) << "without the vehicle hub nothing pushes it";
    const glm::vec3 v = car.body->Velocity();
    EXPECT_GT(v.x, 0.01f) << "away from the origin";
    // From 2 m below the origin to the car it is 1 m across and 2.5 m up, so the upward part of
    // the push is the larger.
    EXPECT_GT(v.y, v.x) << "lifted: the push comes from 2 m below the origin";
}

// A prop whose replacement may break again: the replacement chain of a street lamp.
TEST_F(ProgressiveExplosionTest, BreakablePropIsReplacedByItsBrokenFormAndGoneWhenThatBreaksOnToo) {
    const auto debris = std::make_shared<Engine::Template>("Debris", [](Engine::GameObject&) {});
    const auto brokenLamp = std::make_shared<Engine::Template>("BrokenLamp", [](Engine::GameObject& root) {
        root.AddComponent<Vehicles::BreakableItemInstantiate>();  // no template of its own: it stays
    });
    struct Case {
        const char* name;
        std::shared_ptr<Engine::Template> prefab;
        const char* replacement;  // null: nothing built
        bool propRemoved;
    };
    const Case cases[] = {
        {"Lamp", brokenLamp, "BrokenLamp(Clone)", true},
        {"Bench", debris, "Debris(Clone)", true},  // debris that cannot break again: broken all the same
        {"Bollard", nullptr, nullptr, false},
    };
    std::map<std::string, int> breaks;
    // A Ref reads as null once its object is gone, so the props can still be asked about after the
    // blasts.
    std::map<std::string, Engine::Ref<Engine::GameObject>> props;
    std::map<std::string, glm::vec3> places;
    // The props stand at z = -1, 0 and 1 with x = 1, at most 1.42 m from the origin and so all
    // within the radius.
    float z = -1.0f;
    for (const auto& c : cases) {
        places[c.name] = {1.0f, 0.0f, z};
        z += 1.0f;
        auto* prop = &Target(c.name, places[c.name], Tags::Lamp)->GameObject();
        auto* breakable = prop->AddComponent<Vehicles::BreakableItemInstantiate>();
        breakable->Prefab = c.prefab;
        breakable->Breaked.Add([&breaks, name = std::string(c.name)](Vehicles::BreakableItemInstantiate&) {
            ++breaks[name];
        });
        props[c.name] = prop;
    }
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    // The second blast meets whatever the first one left, so a prop that broke twice would show up
    // as a count of two.
    explosion->Explode({0.0f, 0.0f, 0.0f}, nullptr);
    RunFrames(12);
    for (const auto& c : cases) {
        // An empty Ref means the prop was removed. The bollard has no template, so it stays and
        // its event is not raised even after two blasts.
        EXPECT_EQ(!props[c.name], c.propRemoved) << c.name;
        EXPECT_EQ(breaks[c.name], c.prefab ? 1 : 0) << c.name << ": heard once, however often it breaks";
        if (!c.replacement) continue;
        // The replacement is found by its template's name with the suffix an instance gets, and
        // must stand exactly where the prop stood.
        auto* replacement = Engine::FindObject(c.replacement);
        ASSERT_NE(replacement, nullptr) << c.name;
        EXPECT_EQ(replacement->Transform().Position(), places[c.name]) << c.name;
    }
}

}  // namespace
}  // namespace App::Combat
