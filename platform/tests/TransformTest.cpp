#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesFollowTheLeftHandedFrame) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // positive yaw turns +Z toward +X
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
        {{30, 45, 10}, {}, {}},
    };
    auto& t = GameObject::Create("T")->Transform();
    for (const auto& c : cases) {
        t.SetEulerAngles(c.euler);
        ExpectNear(t.EulerAngles(), c.euler);
        if (glm::length(c.forward) > 0) {
            ExpectNear(t.Forward(), c.forward);
            ExpectNear(t.Up(), c.up);
        }
    }
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.EulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    auto& parent = GameObject::Create("P")->Transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("C")->Transform();
    child.SetPosition({10, 0, 4});

    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 0, 4});
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});

    parent.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, 4});  // children follow their parent

    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), {-2, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 0);
}

// Animators write every bone each update; a write of the pose a transform already has marks nothing below it.
TEST_F(TransformTest, WritingTheSamePoseChangesNothingAndARealChangeReachesTheChildren) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->Transform());
    Transform& p = parent->Transform();
    Transform& c = child->Transform();
    p.SetLocalPositionAndRotation({1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    const auto parentVersion = p.PoseVersion();
    const auto childVersion = c.PoseVersion();
    p.SetHasChanged(false);
    c.SetHasChanged(false);

    p.SetLocalPosition(p.LocalPosition());
    p.SetLocalRotation(p.LocalRotation());
    p.SetLocalScale(p.LocalScale());
    p.SetLocalPositionAndRotation(p.LocalPosition(), p.LocalRotation());
    EXPECT_FALSE(p.HasChanged());
    EXPECT_FALSE(c.HasChanged());
    EXPECT_EQ(p.PoseVersion(), parentVersion);
    EXPECT_EQ(c.PoseVersion(), childVersion);

    p.SetLocalPosition({1, 2, 4});
    EXPECT_TRUE(p.HasChanged());
    EXPECT_TRUE(c.HasChanged());
    EXPECT_GT(c.PoseVersion(), childVersion);
    ExpectNear(c.Position(), {1, 2, 4});
}

// A mark stops at a transform that is dirty already; whatever was read in between must still hear of the next
// change, however deep it sits and whichever way it was read.
TEST_F(TransformTest, AChangeReachesEveryDescendantReadSinceThePreviousChange) {
    auto* root = GameObject::Create("Root");
    auto* middle = GameObject::Create("Middle", &root->Transform());
    auto* leaf = GameObject::Create("Leaf", &middle->Transform());
    Transform& r = root->Transform();
    Transform& m = middle->Transform();
    Transform& l = leaf->Transform();
    l.SetLocalPosition({0, 0, 1});
    m.SetLocalPosition({0, 1, 0});

    // The leaf is looked at only through its version, then only through its change flag.
    r.SetLocalPosition({1, 0, 0});
    const auto version = l.PoseVersion();
    r.SetLocalPosition({2, 0, 0});
    EXPECT_GT(l.PoseVersion(), version);
    r.SetLocalPosition({3, 0, 0});
    l.SetHasChanged(false);
    r.SetLocalPosition({4, 0, 0});
    EXPECT_TRUE(l.HasChanged());

    // Only the middle is read between changes of the middle and of the root: the leaf stays dirty throughout.
    r.SetLocalPosition({5, 0, 0});
    ExpectNear(m.Position(), {5, 1, 0});
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    m.SetLocalRotation(turn);
    r.SetLocalPosition({6, 0, 0});
    ExpectNear(l.Position(), {7, 1, 0});
    ExpectNear(l.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtAndSiblingOrder) {
    auto& t = GameObject::Create("T")->Transform();
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectNear(t.Forward(), {0, 0, -1});
    t.LookAt(glm::vec3(3, 0, 0));
    ExpectNear(t.Forward(), {1, 0, 0});

    auto& root = GameObject::Create("Root")->Transform();
    auto& a = GameObject::Create("A", &root)->Transform();
    auto& b = GameObject::Create("B", &root)->Transform();
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(root.GetChild(5), nullptr);
    a.SetParent(&a);  // refused: no cycles
    EXPECT_EQ(a.Parent(), &root);
}

}  // namespace
