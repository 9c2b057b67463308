/*
 * Checks how an AttackZone chooses the health it will hit, how a TriggerStaySensor passes notices
 * on, and how PhysicsUtils looks for a free place for a sphere. Most zone tests bypass the physics
 * engine: they build targets and hand the zone its step and its stay notices themselves, so the
 * order of the notices is theirs to choose. One test repeats the idea with a real trigger and
 * simulated time. The sphere search is judged by both its result and the list of positions it
 * reports as tested.
 */
#include <vector>

#include <gtest/gtest.h>

#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/ApplyDamageRedirect.h"
#include "foundation/health/Health.h"
#include "foundation/physics/AttackZone.h"
#include "foundation/physics/PhysicsUtils.h"
#include "foundation/physics/TriggerStaySensor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

class AttackZoneTest : public Engine::EngineTest {
protected:
    AttackZoneTest() {
        Tags::DeclareAll();
        auto* zoneObject = Engine::GameObject::Create("Zone");
        zone = zoneObject->AddComponent<AttackZone>();
        // A collider whose tag is not in this list is ignored, even when it carries a living
        // health; the "Untagged" case below depends on that.
        zone->targetTags = {"Enemy", "Player"};
    }

    // A target standing at that place, with the tag, a collider and (optionally) a health of its own.
    Engine::BoxCollider& Target(const glm::vec3& position, std::string_view tag = "Enemy", bool withHealth = true) {
        auto* go = Engine::GameObject::Create("Target");
        go->SetTag(tag);
        go->Transform().SetPosition(position);
        if (withHealth) go->AddComponent<Health>();
        return *go->AddComponent<Engine::BoxCollider>();
    }

    // One physics step as the engine delivers it: the zone's own step, then the stay notices in that order.
    void PhysicsStep(const std::vector<Engine::Collider*>& inside) {
        // The order matters. The step comes before the notices, so it judges the marks left by the
        // previous round, and the notices then mark the zone for the next one. Swapping the two
        // would shift the moment at which the zone empties.
        zone->FixedUpdate();
        for (auto* c : inside) zone->OnTriggerStay(*c);
    }

    AttackZone* zone;
};

TEST_F(AttackZoneTest, NearestLivingTargetOnTheHorizontalPlaneWinsWhateverTheOrder) {
    auto& near = Target({2, 1, 0});  // one metre above: still two metres away
    auto& far = Target({0, 0, 3});
    Health* nearHealth = near.GetComponent<Health>();
    // Both orders are tried, because a rule by which simply the first or the last notice wins
    // would pass one of them and fail the other.
    PhysicsStep({&far, &near});
    EXPECT_EQ(zone->TargetHealth(), nearHealth);
    PhysicsStep({&near, &far});
    EXPECT_EQ(zone->TargetHealth(), nearHealth);

    nearHealth->Kill(DamageTypes::Punch);
    PhysicsStep({&near, &far});
    EXPECT_EQ(zone->TargetHealth(), far.GetComponent<Health>()) << "a dead health is never chosen";
}

TEST_F(AttackZoneTest, ZoneEmptiesOneStepAfterTheOnlyTargetDiesOrLeaves) {
    auto& only = Target({1, 0, 0}, "Player");
    PhysicsStep({&only});
    EXPECT_TRUE(zone->IsIn());
    only.GetComponent<Health>()->Kill(DamageTypes::Shot);
    // The dead target no longer marks the zone, but the mark from the round before still counts
    // here. Only the following round starts without a mark and finds the zone empty.
    PhysicsStep({&only});
    EXPECT_TRUE(zone->IsIn()) << "the mark of the previous step still holds during this one";
    PhysicsStep({&only});
    EXPECT_FALSE(zone->IsIn());
    EXPECT_EQ(zone->TargetHealth(), nullptr);

    auto& untagged = Target({1, 0, 0}, "Untagged");
    PhysicsStep({&untagged});
    EXPECT_FALSE(zone->IsIn());
}

TEST_F(AttackZoneTest, RedirectedColliderMakesItsOwnersHealthTheTarget) {
    auto* owner = Engine::GameObject::Create("Car");
    auto* ownerHealth = owner->AddComponent<Health>();
    // The part has no health of its own, so the expected health can be reached only through the
    // redirect to the car.
    auto& part = Target({1, 0, 0}, "Enemy", false);
    part.GetComponent<Engine::Collider>()->GameObject().AddComponent<ApplyDamageRedirect>()->SetTargetGO(owner);
    PhysicsStep({&part});
    EXPECT_EQ(zone->TargetHealth(), ownerHealth);
}

TEST_F(AttackZoneTest, RealTriggerKeepsTheTargetAcrossStepsAndSwitchesTheZoneOff) {
    auto* fighter = Engine::GameObject::Create("Fighter");
    // Gives the zone a parent, which is what separates it from the loose zone at the end of the
    // test.
    zone->Transform().SetParent(&fighter->Transform());
    auto* trigger = zone->GameObject().AddComponent<Engine::SphereCollider>();
    trigger->SetRadius(2.0f);
    trigger->SetIsTrigger(true);
    auto& target = Target({1, 0, 0});
    target.GameObject().AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);

    StepSeconds(0.2f);
    EXPECT_EQ(zone->TargetHealth(), target.GetComponent<Health>());
    target.Transform().SetPosition({10, 0, 0});
    StepSeconds(0.2f);
    EXPECT_FALSE(zone->IsIn());

    StepSeconds(3.0f);
    EXPECT_TRUE(zone->GameObject().ActiveSelf()) << "a zone directly under the root stays active";

    auto* loose = Engine::GameObject::Create("LooseZone")->AddComponent<AttackZone>();
    // The first zone has by now lived through 0.2 + 0.2 + 3.0 = 3.4 seconds and stayed active, so
    // 3.1 seconds are enough to show the difference.
    StepSeconds(3.1f);
    EXPECT_FALSE(loose->GameObject().ActiveSelf()) << "a zone that is itself a root is switched off";
}

TEST_F(AttackZoneTest, TriggerStaySensorForwardsStayNoticesToItsListeners) {
    auto* sensor = Engine::GameObject::Create("Sensor")->AddComponent<TriggerStaySensor>();
    auto& other = Target({0, 0, 0});
    int heard = 0;
    sensor->OnTriggerStay(other);  // no listener: nothing happens
    // Adds 1 only if the very same collider object arrives. Of the three notices one comes before
    // Add and one after Remove, which leaves a count of 1.
    auto handle = sensor->OnTriggerStayEvent.Add([&](Engine::Collider& c) { heard += &c == &other; });
    sensor->OnTriggerStay(other);
    sensor->OnTriggerStayEvent.Remove(handle);
    sensor->OnTriggerStay(other);
    EXPECT_EQ(heard, 1);
}

using PhysicsUtilsTest = Engine::EngineTest;

TEST_F(PhysicsUtilsTest, FreeSphereSearchWalksRingsAndFallsBackToThePivot) {
    const glm::vec3 pivot(0, 0, 0), forward(0, 0, 1);
    std::vector<glm::vec3> checked;
    // In an empty world the first candidate, 6.5 m along forward, is free, so the search ends
    // after a single test.
    EXPECT_EQ(PhysicsUtils::GetValidSpherePosition(pivot, forward, 1.0f, 6.5f, 30.0f, 30.0f, ~0, &checked),
              glm::vec3(0, 0, 6.5f));
    EXPECT_EQ(checked.size(), 1u);

    checked.clear();
    EXPECT_EQ(PhysicsUtils::GetValidSpherePosition(pivot, forward, 1.0f, 1.0f, 0.0f, 30.0f, ~0, &checked), pivot);
    EXPECT_TRUE(checked.empty()) << "maxDistance 0 tests nothing";

    // A big block covers every ring from 1 m to 3 m.
    auto* block = Engine::GameObject::Create("Block")->AddComponent<Engine::BoxCollider>();
    // Centred on the pivot, the block reaches 10 m each way, beyond the 3 m limit plus the
    // sphere's radius of 1 m, so no candidate can be free.
    block->SetSize({20, 20, 20});
    auto* ghost = Engine::GameObject::Create("Ghost")->AddComponent<Engine::BoxCollider>();
    ghost->SetIsTrigger(true);
    Step();
    EXPECT_FALSE(PhysicsUtils::IsValidPosition({0, 0, 2}, 1.0f, ~0));
    EXPECT_EQ(PhysicsUtils::GetNumberOfObjectsInRadius({0, 0, 0}, 1.0f, ~0), 1) << "triggers are not counted";
    checked.clear();
    // An angle of 0 selects the default of 30 degrees: 360 / 30 = 12 candidates a ring, 24 for two
    // rings. With all of them blocked the pivot itself is returned.
    EXPECT_EQ(PhysicsUtils::GetValidSpherePosition(pivot, forward, 1.0f, 1.0f, 3.0f, 0.0f, ~0, &checked), pivot);
    EXPECT_EQ(checked.size(), 24u) << "two rings of twelve candidates at the default 30 degrees";
}

}  // namespace
}  // namespace App
