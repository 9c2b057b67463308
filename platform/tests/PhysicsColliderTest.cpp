/*
 * Builds small scenes through the engine's public API, steps the simulation and checks heights,
 * ray hits and attached bodies against numbers worked out from the shapes. Two helpers supply the
 * usual scene, a floor whose top is at y 0 and unit crates that rest on it at 0.5. Physics calls
 * and object creation name no world, so table-driven tests construct a local World before anything
 * else in each case. The tests go from layer filtering through body ownership and enabling to
 * shape sizes, and end with the triangles exported for navigation.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class PhysicsColliderTest : public EngineTest {
protected:
    // The box is 1 thick and centred at y -0.5, which puts its top face at exactly y 0. The
    // resting heights expected by the tests are measured from there.
    GameObject* Floor(int layer = 0) {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(layer);
        floor->Transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        return floor;
    }
    // The box keeps its default size of 1, so a crate at rest on the floor has its centre at y
    // 0.5. The body is returned because the object and its transform can be reached through it.
    Rigidbody* Crate(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->Transform().SetPosition(position);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<Rigidbody>();
    }
    float Height(Rigidbody* body) { return body->Transform().Position().y; }
};

// The collision matrix decides, per pair of layers, whether a falling crate lands on the floor.
TEST_F(PhysicsColliderTest, LayerMatrixDecidesWhatCollides) {
    struct Case {
        int crateLayer;
        int floorLayer;
        std::vector<std::pair<int, int>> ignored;
        bool lands;
    };
    // Ignoring 8 with 10 must leave 8 with 9 colliding, and a layer can be told to ignore itself.
    // The 8 and 9 crate that lands also needs a matrix without the entries of the two cases before
    // it.
    const Case cases[] = {
        {0, 0, {}, true},
        {8, 9, {{8, 9}}, false},
        {9, 8, {{8, 9}}, false},  // the matrix is symmetric
        {8, 9, {{8, 10}}, true},
        {8, 8, {{8, 8}}, false},
        {31, 0, {{0, 31}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "crate " << c.crateLayer << " on floor " << c.floorLayer);
        // Must come before the matrix calls and the objects, which then belong to this case alone.
        World local;
        for (auto [a, b] : c.ignored) Physics::IgnoreLayerCollision(a, b);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.crateLayer, c.floorLayer), !c.lands);
        Floor(c.floorLayer);
        Rigidbody* crate = Crate("Crate", {0, 1, 0}, c.crateLayer);
        // This is one simulated second. A crate starting at y 1 needs to fall only 0.5 to land,
        // while under gravity of about 9.8 an unhindered one drops nearly 5, well past the -2
        // limit.
        for (int i = 0; i < 60; ++i) local.Step(1.0f / 60.0f);
        if (c.lands) EXPECT_NEAR(Height(crate), 0.5f, 0.05f);
        else EXPECT_LT(Height(crate), -2.0f);
    }
}

// Each collider of a compound body collides on its own layer.
TEST_F(PhysicsColliderTest, CompoundChildrenCollideOnTheirOwnLayers) {
    Physics::IgnoreLayerCollision(9, 10);
    Floor(10);
    GameObject* cart = GameObject::Create("Cart");
    cart->Transform().SetPosition({0, 2, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    // The child boxes sit off to one side of the cart, so without this a landing would tip it and
    // its height would no longer follow from the wheel's offset.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* ghost = GameObject::Create("Ghost", &cart->Transform());
    ghost->SetLayer(9);
    ghost->Transform().SetLocalPosition({-1, -1, 0});
    ghost->AddComponent<BoxCollider>();
    Step(60);
    EXPECT_LT(Height(body), -2.0f);  // the only collider is on a layer the floor ignores

    GameObject* wheel = GameObject::Create("Wheel", &cart->Transform());
    wheel->SetLayer(8);
    wheel->Transform().SetLocalPosition({1, -1, 0});
    wheel->AddComponent<BoxCollider>();
    // The cart has been falling through the floor, so both its position and its speed are reset;
    // leftover speed would spoil the second landing.
    cart->Transform().SetPosition({0, 2, 0});
    body->SetVelocity({0, 0, 0});
    Step(60);
    // The wheel's centre is 1 below the cart and its box reaches 0.5 further, so the cart stops at
    // 1.5. The ghost box hangs just as low but holds nothing up.
    EXPECT_NEAR(Height(body), 1.5f, 0.05f);
    // Rays see the colliders one by one as well.
    RaycastHit hit;
    // At x -1 the ray runs through the ghost box and misses the wheel, which spans x 0.5 to 1.5.
    // With layer 9 left out of the mask, it must carry on to the floor.
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 10 | 1 << 8));
    EXPECT_EQ(hit.GameObject()->Name(), "Floor");
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 9));
    EXPECT_EQ(hit.GameObject(), ghost);
}

TEST_F(PhysicsColliderTest, ChangingLayerOrMatrixTakesEffectAtOnce) {
    Floor(0);
    Rigidbody* crate = Crate("Crate", {0, 0.5f, 0});
    Step(20);
    ASSERT_NEAR(Height(crate), 0.5f, 0.05f);
    // The crate is already resting on the floor when the rules change, so the existing contact has
    // to be dropped too. A centre below y 0 can only be reached by sinking into the floor.
    crate->GameObject().SetLayer(12);
    Physics::IgnoreLayerCollision(0, 12);
    Step(20);
    EXPECT_LT(Height(crate), 0.0f);
    Physics::IgnoreLayerCollision(0, 12, false);
    // Lifted clear before the next step, since the crate is inside the floor at the moment the
    // pair collides again.
    crate->Transform().SetPosition({0, 3, 0});
    crate->SetVelocity({0, 0, 0});
    Step(60);
    EXPECT_NEAR(Height(crate), 0.5f, 0.05f);
    crate->GameObject().SetLayer(13);
    Physics::IgnoreLayerCollision(0, 13);
    Step(20);
    EXPECT_LT(Height(crate), 0.0f);
}

TEST_F(PhysicsColliderTest, IgnoreCollisionSeparatesOnePairOnly) {
    GameObject* floor = Floor();
    Rigidbody* ghost = Crate("Ghost", {0, 0.5f, 0});
    Rigidbody* solid = Crate("Solid", {3, 0.5f, 0});
    Step(10);
    Physics::IgnoreCollision(*floor->GetComponent<Collider>(), *ghost->GetComponent<Collider>());
    // The arguments are swapped compared with the call above, because an ignored pair has no
    // order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ghost->GetComponent<Collider>(), *floor->GetComponent<Collider>()));
    Step(30);
    EXPECT_LT(Height(ghost), 0.0f);
    EXPECT_NEAR(Height(solid), 0.5f, 0.05f);
}

// A lifted container joins the truck's body; dropped again it is static once more; a part with its own body
// stays its own; removing the truck's body leaves its colliders static in place.
TEST_F(PhysicsColliderTest, ReparentedCollidersMoveBetweenBodies) {
    GameObject* truck = GameObject::Create("Truck");
    truck->Transform().SetPosition({0, 5, 0});
    auto* truckBody = truck->AddComponent<Rigidbody>();
    truckBody->SetUseGravity(false);
    truck->AddComponent<BoxCollider>()->SetSize({2, 1, 6});

    GameObject* container = GameObject::Create("Container");
    container->Transform().SetPosition({0, 6, 0});
    auto* box = container->AddComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);

    // No step runs between the parent change and the check, so the collider has to change bodies
    // within the call itself.
    container->Transform().SetParent(&truck->Transform());
    EXPECT_EQ(box->AttachedRigidbody(), truckBody);
    truckBody->SetVelocity({0, 0, 5});
    // At 5 units a second, half a second of steps carries the truck about 2.5 along z, and the
    // container must ride along to pass 2.
    Step(30);
    float z = container->Transform().Position().z;
    EXPECT_GT(z, 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, z}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, truckBody);

    container->Transform().SetParent(nullptr);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // The truck still has its velocity here, so a container that remained attached would move on
    // from the recorded z. The check also needs unparenting to keep the world position.
    Step(30);
    EXPECT_NEAR(container->Transform().Position().z, z, 1e-4f);

    GameObject* part = GameObject::Create("Part", &truck->Transform());
    part->Transform().SetLocalPosition({0, 2, 0});
    part->AddComponent<SphereCollider>();
    auto* partBody = part->AddComponent<Rigidbody>();
    EXPECT_EQ(part->GetComponent<Collider>()->AttachedRigidbody(), partBody);
    part->Transform().SetParent(nullptr);
    Step(30);
    EXPECT_LT(part->Transform().Position().y, 6.0f);  // falls on its own

    // The truck is still moving when its body goes. The exact comparison below allows no drift at
    // all afterwards.
    DestroyImmediate(truckBody);
    EXPECT_EQ(truck->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    glm::vec3 parked = truck->Transform().Position();
    Step(10);
    EXPECT_EQ(truck->Transform().Position(), parked);
    ASSERT_TRUE(Physics::Raycast({parked.x, 10, parked.z}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsColliderTest, DisabledCollidersAndInactiveObjectsLeaveTheWorld) {
    auto* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box->SetEnabled(false);
    // Queries follow each change without a step in between, so enabling and activation must reach
    // the physics world immediately.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    GameObject* parent = GameObject::Create("Parent");
    box->Transform().SetParent(&parent->Transform());
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsColliderTest, ShapesFollowTransformScaleAndSettings) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        float expectedTop;  // where a ray from above lands
    };
    // The expected top is half the unit box times the size of the y scale: 0.5 * 4 = 2 for the
    // tall one and 0.5 * 2 = 1 for the mirrored one, whose sign must not matter.
    const Case cases[] = {{"unit", {1, 1, 1}, 0.5f}, {"tall", {1, 4, 1}, 2.0f}, {"mirrored", {1, -2, 1}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World local;
        GameObject* go = GameObject::Create("Scaled");
        go->Transform().SetLocalScale(c.scale);
        go->AddComponent<BoxCollider>();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, c.expectedTop, 1e-3f);
        Aabb bounds = go->GetComponent<Collider>()->WorldBounds();
        EXPECT_NEAR(bounds.max.y, c.expectedTop, 0.05f);
    }
    GameObject* go = GameObject::Create("Growing");
    go->Transform().SetPosition({20, 0, 0});
    auto* sphere = go->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    go->Transform().SetLocalScale({1, 1, 3});  // the largest axis sizes a sphere
    Step();
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    // The centre offset is in local space and the y scale is 1, so the top is 1 plus the scaled
    // radius of 1.5, which gives 2.5.
    sphere->SetCenter({0, 1, 0});
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    auto* capsule = GameObject::Create("Pole")->AddComponent<CapsuleCollider>();
    capsule->Transform().SetPosition({-20, 0, 0});
    // The height includes the round caps, so the top is at 4 / 2 = 2 and the radius adds nothing
    // to it.
    capsule->SetHeight(4.0f);
    capsule->SetRadius(0.25f);
    ASSERT_TRUE(Physics::Raycast({-20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // Direction 0 lays the capsule along x. Its top is then only the radius, 0.25, and its near
    // end is at -20 - 2 = -22.
    capsule->SetDirection(0);
    ASSERT_TRUE(Physics::Raycast({-20, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 5e-3f);
    ASSERT_TRUE(Physics::Raycast({-30, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -22.0f, 5e-3f);
}

// The static geometry handed to navigation: boxes as 12 outward-facing triangles, meshes as they are;
// dynamic bodies, triggers and other layers left out.
TEST_F(PhysicsColliderTest, StaticTrianglesCoverStaticCollidersOnly) {
    GameObject* ground = GameObject::Create("Ground");
    ground->Transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* zone = GameObject::Create("Zone")->AddComponent<BoxCollider>();
    zone->SetIsTrigger(true);
    Rigidbody* crate = Crate("Crate", {0, 3, 0});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetLayer(7);
    hidden->AddComponent<SphereCollider>();
    auto mesh = std::make_shared<CollisionMesh>();
    // Wound so that the cross product of its edges points up the y axis.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->Transform().SetPosition({20, 0, 0});
    ramp->AddComponent<MeshCollider>()->SetMesh(mesh);
    GameObject* platform = GameObject::Create("Platform");
    platform->AddComponent<BoxCollider>();
    platform->Transform().SetPosition({-20, 0, 0});
    // A kinematic body counts as static geometry here: its 12 triangles are part of the total
    // expected below, while the dynamic crate adds none.
    platform->AddComponent<Rigidbody>()->SetIsKinematic(true);

    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    world.Module<PhysicsWorld>().CollectStaticTriangles(vertices, indices, ~(1 << 7));
    // Ground gives 12 triangles, the ramp 1 and the platform 12, so 25 * 3 = 75 indices. The
    // checks below also rely on output in creation order: ground at 0 to 35, ramp from 36.
    ASSERT_EQ(indices.size(), (12 + 1 + 12) * 3u);
    (void)crate;
    // Every box triangle faces away from its box's centre.
    int upward = 0;
    for (std::size_t i = 0; i < 36; i += 3) {
        glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        glm::vec3 normal = glm::cross(b - a, c - a);
        // The triangle's midpoint minus the ground box's centre points out of the box, so a
        // positive dot product means the winding faces outward.
        glm::vec3 outward = (a + b + c) / 3.0f - glm::vec3(0, -0.5f, 0);
        EXPECT_GT(glm::dot(normal, outward), 0.0f);
        // The top face lies at exactly -0.5 + 0.5 = 0 and is made of two triangles. Side faces
        // have no upward normal and are not counted.
        if (normal.y > 0.0f && a.y == 0.0f) ++upward;
    }
    EXPECT_EQ(upward, 2);
    // The mesh's own vertices come out in world space, shifted by the ramp's x of 20 and with
    // their index order kept.
    EXPECT_EQ(vertices[indices[36]], glm::vec3(20, 0, 0));
    EXPECT_EQ(vertices[indices[37]], glm::vec3(20, 0, 1));

    // Emptied so that the checks below see only what the second call collects.
    vertices.clear();
    indices.clear();
    world.Module<PhysicsWorld>().CollectStaticTriangles(vertices, indices, 1 << 7);
    EXPECT_GT(indices.size(), 30u);  // the sphere, approximated
    // The hidden sphere stands at the origin with radius 0.5, so each vertex's length is its
    // distance from the sphere's centre.
    for (const glm::vec3& v : vertices) EXPECT_NEAR(glm::length(v), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Engine
