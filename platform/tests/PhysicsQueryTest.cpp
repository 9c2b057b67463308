/*
 * The tests place static boxes, compound bodies or a mesh at known coordinates, run ray, shape
 * cast and overlap queries against them, and compare the hits with distances worked out by hand.
 * Objects mostly stand in a row along z, so the nearest one that passes the filters decides the
 * answer. Many queries run without any step, since colliders must be visible to them as soon as
 * they exist. The later tests move, resize, disable or copy objects after a step and check that
 * queries see the current state and not the last simulated one.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class PhysicsQueryTest : public EngineTest {
protected:
    // Makes a collider without a Rigidbody. With the default size, the face towards a ray along z
    // lies 0.5 m before the centre, which the expected distances rely on.
    BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = {1, 1, 1},
                     int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->Transform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    // A miss becomes "-", so tables of expected names can hold misses as well.
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->GameObject().Name() : "-"; }
};

TEST_F(PhysicsQueryTest, RaycastAllReportsEachColliderOnceSortedWithItsOwnDistance) {
    // The farthest box is created first, so a correct order cannot come from creation order.
    Box("Far", {0, 0, 15});
    Box("Near", {0, 0, 5});
    Box("Middle", {0, 0, 10}, {1, 1, 2});
    // Spans x from 2.5 to 3.5 and so stays clear of the ray at x = 0.
    Box("Aside", {3, 0, 10});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    // Each distance is the centre minus half the depth: 5 - 0.5, 10 - 1 and 15 - 0.5.
    const std::array<std::pair<const char*, float>, 3> expected = {{{"Near", 4.5f}, {"Middle", 9.0f}, {"Far", 14.5f}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(NameOf(hits[i]), expected[i].first);
        EXPECT_NEAR(hits[i].distance, expected[i].second, 1e-3f);
        EXPECT_NEAR(hits[i].point.z, expected[i].second, 1e-3f);
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-4f);
    }
    // The distance limit cuts the list; a direction that is not unit length still measures in metres.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 7}, 10.0f).size(), 2u);
    // Two slots for three hits: the return value counts what was written, and the slots hold the
    // nearest hits in order.
    RaycastHit buffer[2];
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer, 100.0f), 2);
    EXPECT_EQ(NameOf(buffer[1]), "Middle");
}

// What the closest ray hit is, given the layer mask and the trigger choice.
TEST_F(PhysicsQueryTest, RaycastHonoursLayerMaskAndTriggerChoice) {
    // The name has to exist before GetMask looks it up in the table below.
    LayerMask::SetLayerName(9, "Cars");
    // The four boxes stand one behind another, each with a different reason to be skipped, so the
    // name that is hit tells which filters applied.
    Box("Trigger", {0, 0, 3}, {1, 1, 1}, 0, true);
    Box("IgnoreRaycast", {0, 0, 5}, {1, 1, 1}, LayerMask::IgnoreRaycast);
    Box("Car", {0, 0, 7}, {1, 1, 1}, 9);
    Box("Plain", {0, 0, 9});
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        // Matters only to rows that use UseGlobal; Ignore and Collide override it, and the rows
        // set it to the opposite to prove that.
        bool globalHitsTriggers;
        const char* expected;
    };
    // In the second row the global setting skips the trigger at z = 3 and the default mask leaves
    // out the box at z = 5, so the ray reaches Car at z = 7. An empty mask hits nothing even with
    // triggers included.
    const Case cases[] = {
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Trigger"},
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "Car"},
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Car"},
        {LayerMask::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, "Trigger"},
        {LayerMask::Everything, QueryTriggerInteraction::Ignore, true, "IgnoreRaycast"},
        {1 << 0, QueryTriggerInteraction::Ignore, true, "Plain"},
        {LayerMask::GetMask({"Cars"}), QueryTriggerInteraction::Collide, true, "Car"},
        {0, QueryTriggerInteraction::Collide, true, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", expecting " << c.expected);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        // Declared anew for each case, so that after a miss the collider is still unset and no
        // earlier name shows through.
        RaycastHit hit;
        bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, c.mask, c.triggers);
        EXPECT_EQ(any, std::string(c.expected) != "-");
        EXPECT_EQ(NameOf(hit), c.expected);
    }
    // The setting is not tied to any object in this test, so it is left on for queries that go by
    // the global choice.
    Physics::SetQueriesHitTriggers(true);
}

TEST_F(PhysicsQueryTest, ZeroLengthCastsHitNothing) {
    Box("Wall", {0, 0, 0}, {4, 4, 4});
    struct Case {
        const char* name;
        glm::vec3 direction;
        float distance;
    };
    const Case cases[] = {{"zero distance", {0, 0, 1}, 0.0f}, {"zero direction", {0, 0, 0}, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lies inside the wall, which spans -2 to 2. A shape cast with some length would report
        // the wall here at distance 0, so only the missing length can explain the miss.
        glm::vec3 inside(0, 0, -1);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(inside, c.direction, hit, c.distance));
        EXPECT_FALSE(Physics::SphereCast(inside, 0.5f, c.direction, hit, c.distance));
        EXPECT_FALSE(Physics::BoxCast(inside, {0.5f, 0.5f, 0.5f}, c.direction, hit, glm::quat(1, 0, 0, 0), c.distance));
        EXPECT_FALSE(Physics::CapsuleCast(inside, inside + glm::vec3(0, 1, 0), 0.3f, c.direction, hit, c.distance));
        EXPECT_TRUE(Physics::SphereCastAll(inside, 0.5f, c.direction, c.distance).empty());
    }
    EXPECT_FALSE(Physics::Linecast({0, 5, 0}, {0, 5, 0}));
    // The same start point with a distant end crosses the wall, so it can be hit by a line that
    // has length.
    EXPECT_TRUE(Physics::Linecast({0, 5, 0}, {0, -5, 0}));
}

// A cast that starts inside a collider reports it at distance 0, normal against the direction, point at the
// origin; what lies further along is hit as usual.
TEST_F(PhysicsQueryTest, CastsStartingInsideAColliderReportItAtDistanceZero) {
    Box("Start", {0, 0, 0}, {2, 2, 2});
    Box("Ahead", {0, 0, 10}, {2, 2, 2});
    // The start is inside the first box, which spans z from -1 to 1, and half a metre off its
    // centre, so a hit point at the origin of the cast cannot be confused with the box's centre.
    const glm::vec3 origin(0, 0, 0.5f), direction(0, 0, 1);
    struct Case {
        const char* name;
        std::vector<RaycastHit> hits;
        float aheadDistance;  // surface of Ahead (z = 9) minus the cast shape's half length along z
    };
    std::vector<Case> cases;
    // From z = 0.5 to the face at z = 9 is 8.5 m. The sphere's radius takes off 0.5 and leaves 8;
    // the box and the capsule reach 0.25 forward and leave 8.25.
    cases.push_back({"sphere", Physics::SphereCastAll(origin, 0.5f, direction, 20.0f), 8.0f});
    cases.push_back({"box", Physics::BoxCastAll(origin, {0.25f, 0.25f, 0.25f}, direction, glm::quat(1, 0, 0, 0), 20.0f), 8.25f});
    // The capsule stands upright along y, so only its radius counts along the cast.
    cases.push_back({"capsule", Physics::CapsuleCastAll(origin - glm::vec3(0, 0.5f, 0), origin + glm::vec3(0, 0.5f, 0), 0.25f,
                                                        direction, 20.0f), 8.25f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.hits.size(), 2u);
        EXPECT_EQ(NameOf(c.hits[0]), "Start");
        // Exact comparisons are meant here: for a start inside, distance, normal and point follow
        // directly from the cast's own arguments.
        EXPECT_EQ(c.hits[0].distance, 0.0f);
        EXPECT_EQ(c.hits[0].normal, -direction);
        EXPECT_EQ(c.hits[0].point, origin);
        EXPECT_EQ(NameOf(c.hits[1]), "Ahead");
        EXPECT_NEAR(c.hits[1].distance, c.aheadDistance, 0.02f);
        EXPECT_NEAR(c.hits[1].normal.z, -1.0f, 1e-3f);
    }
    RaycastHit closest;
    ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, direction, closest, 20.0f));
    EXPECT_EQ(NameOf(closest), "Start");
    // Outside the first box the closest cast finds the second.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 3}, 0.5f, direction, closest, 20.0f));
    EXPECT_EQ(NameOf(closest), "Ahead");
    // From z = 3 to the face at z = 9 is 6 m, less the sphere's radius of 0.5.
    EXPECT_NEAR(closest.distance, 5.5f, 0.02f);
}

TEST_F(PhysicsQueryTest, CastsHonourMaskAndTriggers) {
    Box("Trigger", {0, 0, 3}, {1, 1, 1}, 0, true);
    Box("Hidden", {0, 0, 5}, {1, 1, 1}, LayerMask::IgnoreRaycast);
    Box("Wall", {0, 0, 8});
    RaycastHit hit;
    // The mask drops the box at z = 5 and the trigger choice drops the one at z = 3, so the cast
    // must pass both.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 20.0f, LayerMask::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit), "Wall");
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, hit, glm::quat(1, 0, 0, 0), 20.0f,
                                 LayerMask::Everything, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit), "Hidden");
    // With neither filter given, the trigger and the wall count and the box on the IgnoreRaycast
    // layer does not. This relies on queries hitting triggers by default.
    EXPECT_EQ(Physics::CapsuleCastAll({0, -0.3f, 0}, {0, 0.3f, 0}, 0.2f, {0, 0, 1}, 20.0f).size(), 2u);
}

TEST_F(PhysicsQueryTest, OverlapsFillTheBufferUpToItsSizeEachColliderOnce) {
    // A grid of 10 by 5 crates at whole metres. Each is 0.5 m wide, which leaves gaps of 0.5 m
    // between neighbours.
    for (int i = 0; i < 50; ++i) Box("Crate" + std::to_string(i), {static_cast<float>(i % 10), 0, static_cast<float>(i / 10)},
                                     {0.5f, 0.5f, 0.5f});
    // A body of three colliders shows up as three colliders, once each.
    GameObject* truck = GameObject::Create("Truck");
    truck->Transform().SetPosition({4.5f, 3, 2});
    auto* body = truck->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part", &truck->Transform());
        // The parts sit at x = 3.5, 4.5 and 5.5, three metres above the crates. At 0.9 m wide they
        // do not touch each other.
        part->Transform().SetLocalPosition({static_cast<float>(i) - 1.0f, 0, 0});
        part->AddComponent<BoxCollider>()->SetSize({0.9f, 0.9f, 0.9f});
    }
    // Smaller than the 53 colliders in reach (50 crates and 3 truck parts), so the query has to
    // stop at the buffer's end.
    std::array<Collider*, 40> buffer{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4.5f, 0, 2}, 20.0f, buffer), 40);
    // The set drops repeats, so 40 entries mean that no collider took two slots.
    std::set<Collider*> distinct(buffer.begin(), buffer.end());
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_EQ(Physics::OverlapSphere({4.5f, 0, 2}, 20.0f).size(), 53u);
    // The second argument holds half extents: the box covers x from 2.5 to 6.5 and y from 2.5 to
    // 3.5, which takes in the truck but no crate.
    EXPECT_EQ(Physics::OverlapBox({4.5f, 3, 2}, {2, 0.5f, 0.5f}).size(), 3u);
    EXPECT_EQ(Physics::OverlapCapsule({3, 3, 2}, {6, 3, 2}, 0.3f).size(), 3u);
    std::array<Collider*, 2> small{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({4.5f, 3, 2}, {2, 0.5f, 0.5f}, small), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, -5, 0}, 1.0f).empty());
    // A crate's top is at y = 0.25. This sphere reaches down to 0.2 and touches it; the next one
    // ends at 0.3 and does not.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.3f, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 0}, 0.2f, 0));
    EXPECT_TRUE(Physics::CheckBox({9, 0, 4}, {0.1f, 0.1f, 0.1f}));
    // Covers 0.3 to 0.7 in x and z, inside the gap between crates that runs from 0.25 to 0.75.
    EXPECT_FALSE(Physics::CheckBox({0.5f, 0, 0.5f}, {0.2f, 0.2f, 0.2f}));
}

// A hit on a compound body names the collider that was hit and the body it belongs to.
TEST_F(PhysicsQueryTest, HitsOnACompoundBodyKeepTheColliderIdentity) {
    GameObject* car = GameObject::Create("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    car->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    GameObject* roof = GameObject::Create("Roof", &car->Transform());
    // The roof has no Rigidbody of its own, so its collider belongs to the car's body through the
    // parent.
    roof->Transform().SetLocalPosition({0, 1, 0});
    auto* roofBox = roof->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, roofBox);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.GameObject(), roof);
    // The roof's top is at y = 1.5, and 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // At z = 1.5 the ray is past the roof but still over the car's own box, which reaches to z =
    // 2.
    ASSERT_TRUE(Physics::Raycast({0, 5, 1.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, car->GetComponent<BoxCollider>());
}

TEST_F(PhysicsQueryTest, RayOnAMeshReportsTriangleAndTextureCoordinates) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // Two triangles split the square along its diagonal, the first where x is greater than z. Both
    // are wound so that their normals point up, towards the rays.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->uvs2 = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    GameObject* ground = GameObject::Create("Ground");
    ground->Transform().SetPosition({-5, 0, -5});
    ground->AddComponent<MeshCollider>()->SetMesh(mesh);
    RaycastHit hit;
    // The ground is shifted by -5, so this ray lands at local (7.5, 2.5): the first triangle, with
    // coordinates 0.75 and 0.25 on a side of 10. The second set runs to 2 and doubles them.
    ASSERT_TRUE(Physics::Raycast({2.5f, 3, -2.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord2.x, 1.5f, 1e-3f) << "the second set is interpolated on its own";
    EXPECT_NEAR(hit.textureCoord2.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1.0f, 1e-4f);
    // Lands at local (1, 9), on the other side of the diagonal, hence triangle 1 and coordinates
    // 0.1 and 0.9.
    ASSERT_TRUE(Physics::Raycast({-4, 3, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.x, 0.1f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.9f, 1e-3f);
}

TEST_F(PhysicsQueryTest, MeshDataIsCheckedWhenSet) {
    auto* collider = GameObject::Create("Bad")->AddComponent<MeshCollider>();
    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Two indices do not make a whole triangle.
    broken->indices = {0, 1};
    EXPECT_THROW(collider->SetMesh(broken), std::invalid_argument);
    // The count is right now, but index 3 is out of range for three vertices.
    broken->indices = {0, 1, 3};
    EXPECT_THROW(collider->SetMesh(broken), std::invalid_argument);
    broken->indices = {0, 1, 2};
    // The indices are valid by now, so the rejection must come from having one coordinate for
    // three vertices.
    broken->uvs = {{0, 0}};
    EXPECT_THROW(collider->SetMesh(broken), std::invalid_argument);
    // Without clearing the first set, its own error would hide whether the second set is checked.
    broken->uvs.clear();
    broken->uvs2 = {{0, 0}};
    EXPECT_THROW(collider->SetMesh(broken), std::invalid_argument);
}

// Queries see a transform moved since the last step.
TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeSinceTheLastStep) {
    BoxCollider* box = Box("Mover", {0, 0, 5});
    // Lets the simulation take in the old place first, so that a stale answer would show as 4.5 m.
    Step();
    box->Transform().SetPosition({0, 0, 20});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // No push follows this resize; the query must notice it by itself. The depth of 3 moves the
    // face to 20 - 1.5 = 18.5.
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);
    box->GameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// Queries follow every collider whose transform moved since the last push, whichever way it came to ride on
// that transform: under a parent that moves, beside a collider removed from its object, enabled again, copied.
TEST_F(PhysicsQueryTest, QueriesFollowEveryColliderWhoseTransformMoved) {
    GameObject* rail = GameObject::Create("Rail");
    rail->Transform().SetPosition({0, 0, 0});
    GameObject* sign = GameObject::Create("Sign", &rail->Transform());
    sign->AddComponent<BoxCollider>();
    // This object gets two colliders and loses the first, so the survivor must still follow the
    // transform.
    BoxCollider* removed = Box("Twin", {3, 0, 0});
    GameObject* twin = &removed->GameObject();
    twin->AddComponent<BoxCollider>();
    DestroyImmediate(removed);
    GameObject* relit = &Box("Relit", {6, 0, 0})->GameObject();
    Step();
    // Switching off and on takes the collider out of the queries and back in, after which its
    // moves must still be noticed.
    relit->GetComponent<BoxCollider>()->SetEnabled(false);
    relit->GetComponent<BoxCollider>()->SetEnabled(true);
    GameObject* copy = Instantiate(*twin);
    copy->Transform().SetPosition({9, 0, 0});
    // Settles every object in its starting place, so the moves below are the only changes the
    // queries have to pick up.
    Step();
    // Pairs the transform that is moved with the object that should be hit. They differ only for
    // the rail, whose child carries the collider.
    const std::pair<Transform*, GameObject*> moves[] = {
        {&rail->Transform(), sign}, {&twin->Transform(), twin}, {&relit->Transform(), relit}, {&copy->Transform(), copy}};
    // All moves are made before the first query, so one query cannot refresh just the object it is
    // about to test.
    for (auto [mover, seen] : moves) mover->SetPosition(mover->Position() + glm::vec3(0, 0, 10));
    for (auto [mover, seen] : moves) {
        const float x = mover->Position().x;
        SCOPED_TRACE(seen->Name());
        RaycastHit hit;
        // The old place must be empty as well; a collider left behind there would go unnoticed by
        // the second ray alone.
        EXPECT_FALSE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit, 20.0f));
        ASSERT_TRUE(Physics::Raycast({x, 10, 10}, {0, -1, 0}, hit, 20.0f));
        EXPECT_EQ(hit.GameObject(), seen);
    }
}

// A move made in Update is seen by a query in LateUpdate of the same frame, without an explicit push.
class MoveThenLook : public Behaviour {
public:
    // Must be set before the first Update, which uses it without a check.
    Engine::Transform* target = nullptr;
    // Stays at -1 if the ray in LateUpdate hits nothing, which no real distance can equal.
    float seenDistance = -1.0f;
    void Update() override { target->SetPosition({0, 0, 30}); }
    void LateUpdate() override {
        RaycastHit hit;
        if (Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) seenDistance = hit.distance;
    }
};

TEST_F(PhysicsQueryTest, QueriesAfterTheUpdatesSeeTheirMoves) {
    BoxCollider* box = Box("Mover", {0, 0, 5});
    auto* looker = GameObject::Create("Looker")->AddComponent<MoveThenLook>();
    looker->target = &box->Transform();
    RaycastHit hit;
    // This query comes before the step, so physics already knows the box at z = 5 when Update
    // moves it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    Step();
    // The face of the moved box is at 30 - 0.5 = 29.5; a query that missed the move would have
    // read 4.5.
    EXPECT_NEAR(looker->seenDistance, 29.5f, 1e-3f);
}

}  // namespace
}  // namespace Engine
