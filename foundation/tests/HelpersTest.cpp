/*
 * Checks the foundation helpers: segment and line geometry, axis rotations, random picks and
 * shuffles, a float range with closed ends, and component, tag and path lookups on game objects.
 * The geometry tests compare results with hand-worked values inside a small tolerance, while the
 * random helpers are sampled many times and judged by bounds wide enough for chance. The lookup
 * tests build small object trees in the fixture's world and also read its log recorder. Log
 * entries add up within a test, so the count of zero must be checked before the first failing
 * lookup.
 */
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/helpers/CollectionExtensions.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/helpers/FloatRange.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/helpers/Vector3Extensions.h"
#include "platform/testing/EngineTest.h"

namespace {

using HelpersTest = Engine::EngineTest;

// Compares by component with a tolerance, since rotations and intersections carry float rounding.
// A failure is reported at the lines in here, so callers that loop over a table set a trace with
// the row's name first.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One row holds two segments and the expected answer. The expected begin and end follow the
// direction of the first segment, and both are zero when there is no overlap.
struct OverlapCase {
    const char* name;
    glm::vec3 begin1, end1, begin2, end2;
    bool overlaps;
    glm::vec3 begin, end;
};

// The row with opposite directions shows the order of the result: the first segment runs from x =
// 3 to -1 and the second covers 2 to 6, so the shared part is 2 to 3 and is reported as begin 3,
// end 2. Segments that share a single point count as apart.
TEST_F(HelpersTest, ParallelIntersectionIsTheOverlapAlongTheCommonLine) {
    const glm::vec3 zero(0.0f);
    const OverlapCase cases[] = {
        {"radial overlap", {1, 0, 0}, {3, 0, 0}, {2, 0, 0}, {5, 0, 0}, true, {2, 0, 0}, {3, 0, 0}},
        {"radial, apart", {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, false, zero, zero},
        {"radial, second segment first", {3, 0, 0}, {4, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, zero, zero},
        {"touching ends do not overlap", {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, zero, zero},
        // A line that passes the origin at a distance: by distance from the origin the inner points of
        // both segments would come first and give (-1,5,0)..(-3,5,0).
        {"off-origin overlap", {-3, 5, 0}, {1, 5, 0}, {-1, 5, 0}, {4, 5, 0}, true, {-1, 5, 0}, {1, 5, 0}},
        {"off-origin, apart across the nearest point", {-4, 5, 0}, {-1, 5, 0}, {1, 5, 0}, {3, 5, 0}, false, zero,
         zero},
        {"one inside the other", {0, 2, -6}, {0, 2, 6}, {0, 2, -1}, {0, 2, 3}, true, {0, 2, -1}, {0, 2, 3}},
        {"segments in opposite directions", {3, 1, 1}, {-1, 1, 1}, {2, 1, 1}, {6, 1, 1}, true, {3, 1, 1},
         {2, 1, 1}},
        {"a road segment and its chord", {10, 0, 10}, {20, 0, 20}, {12, 0, 12}, {14, 0, 14}, true, {12, 0, 12},
         {14, 0, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no row expects. A miss must write zero to both outputs, and a call
        // that left them untouched would show up as 9.
        glm::vec3 begin(9.0f), end(9.0f);
        EXPECT_EQ(App::MathHelper::GetParallelIntersection(c.begin1, c.end1, c.begin2, c.end2, begin, end), c.overlaps);
        ExpectVec(begin, c.begin);
        ExpectVec(end, c.end);
    }
}

// The two points only give the line a position and a direction; they do not limit it. Hits come
// back in the order in which that direction meets them.
TEST_F(HelpersTest, LineCircleIntersectionUsesTheWholeLine) {
    const glm::vec3 center(0, 0, 5);
    auto two = App::MathHelper::LineCircleIntersection(center, 2.0f, {0, 0, 0}, {0, 0, 1});
    // Fatal on a wrong size, because the next lines index the result. The line runs along z
    // through a centre at z = 5 with radius 2, which gives 5 - 2 = 3 and 5 + 2 = 7.
    ASSERT_EQ(two.size(), 2u) << "the sphere lies beyond the two given points";
    ExpectVec(two[0], {0, 0, 3});
    ExpectVec(two[1], {0, 0, 7});

    // Same line walked from z = 10 towards 9, so the far side at 7 is met first and the order
    // flips.
    auto reversed = App::MathHelper::LineCircleIntersection(center, 2.0f, {0, 0, 10}, {0, 0, 9});
    ASSERT_EQ(reversed.size(), 2u);
    ExpectVec(reversed[0], {0, 0, 7});
    ExpectVec(reversed[1], {0, 0, 3});

    // The line x = 2 lies exactly one radius from the centre. Both solutions fall together at z =
    // 5 and must be returned once, not as a pair of equal points.
    auto tangent = App::MathHelper::LineCircleIntersection(center, 2.0f, {2, 0, 0}, {2, 0, 1});
    ASSERT_EQ(tangent.size(), 1u);
    ExpectVec(tangent[0], {2, 0, 5});

    // At x = 3 the line passes outside the radius of 2, and a miss is an empty list.
    EXPECT_TRUE(App::MathHelper::LineCircleIntersection(center, 2.0f, {3, 0, 0}, {3, 0, 1}).empty());
    EXPECT_TRUE(App::MathHelper::LineCircleIntersection(center, 2.0f, {1, 1, 1}, {1, 1, 1}).empty())
        << "a degenerate line has no direction";
}

// The chance per step is rate * step / 60 = 30 * 0.02 / 60 = 0.01. Over 30000 steps that gives
// about 300 hits with a standard deviation near 17, so the bounds of 240 and 360 leave about three
// and a half deviations on either side.
TEST_F(HelpersTest, HitProbabilityPerMinuteMatchesTheRate) {
    const float step = 1.0f / 50.0f;
    int hits = 0;
    for (int i = 0; i < 50 * 60 * 10; ++i)  // ten minutes of physics steps at 30 per minute
        hits += App::MathHelper::HitProbabilityPerMinute(30.0f, step) ? 1 : 0;
    EXPECT_GT(hits, 240);
    EXPECT_LT(hits, 360);
    // 60 per minute over one second is a chance of 60 * 1 / 60 = 1, so the result must be true
    // whatever number is drawn.
    EXPECT_TRUE(App::MathHelper::HitProbabilityPerMinute(60.0f, 1.0f)) << "a certain event";
}

// The function pointer lets one table drive the three axis rotations, which share a signature.
// Angles are in degrees.
struct RotationCase {
    const char* name;
    glm::vec3 (*rotate)(const glm::vec3&, float);
    glm::vec3 input;
    float angle;
    glm::vec3 expected;
};

TEST_F(HelpersTest, AxisRotationsTurnByTheFrameRule) {
    using V = App::Vector3Extensions;
    // The rows named "uses the input" catch a rotation that overwrites one component before
    // reading it for the other. For X by 90 degrees, y becomes -z and z becomes the old y: (5, 1,
    // 1) gives (5, -1, 1), while reading the new y would give z = -1.
    const RotationCase cases[] = {
        {"X turns forward down", &V::RotateX, {0, 0, 1}, 90, {0, -1, 0}},
        {"X uses the input y and z", &V::RotateX, {5, 1, 1}, 90, {5, -1, 1}},
        {"Y turns forward right", &V::RotateY, {0, 0, 1}, 90, {1, 0, 0}},
        {"Y uses the input x and z", &V::RotateY, {1, 7, 1}, 90, {1, 7, -1}},
        {"Z turns right up", &V::RotateZ, {1, 0, 0}, 90, {0, 1, 0}},
        {"Z uses the input x and y", &V::RotateZ, {1, 1, 3}, -90, {1, -1, 3}},
        {"half turn", &V::RotateY, {2, 0, 0}, 180, {-2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVec(c.rotate(c.input, c.angle), c.expected);
    }
}

TEST_F(HelpersTest, RotateAroundTurnsAboutThePivotInZXYOrder) {
    using V = App::Vector3Extensions;
    // The offset from the pivot is (1, 0, 0). A turn of 90 degrees about Y makes it (0, 0, -1),
    // and adding the pivot back gives (1, 0, -1).
    ExpectVec(V::RotateAround({2, 0, 0}, {1, 0, 0}, {0, 90, 0}), {1, 0, -1});
    // About Z first (no effect on forward), then X: forward turns down. X before Z would give right.
    ExpectVec(V::RotateAround({0, 0, 1}, {0, 0, 0}, {90, 0, 90}), {0, -1, 0});
    // Only y is cleared; x and z keep their size, so the result is not a unit vector.
    ExpectVec(V::RemoveVertical({1, 2, 3}), {1, 0, 3});
}

// The list itself remembers the last pick, which ends up in element 0. Callers must therefore pass
// the same container again and accept that its order changes.
TEST_F(HelpersTest, RandomElementWithoutRepeatNeverPicksTheSameTwiceInARow) {
    std::vector<int> pair{1, 2};
    // The helper returns a pointer into the list. The value is copied at once, because the next
    // call reorders the elements and the pointer would then read another one.
    int previous = *App::CollectionExtensions::GetRandomElement(pair, false);
    for (int i = 0; i < 20; ++i) {
        const int picked = *App::CollectionExtensions::GetRandomElement(pair, false);
        ASSERT_NE(picked, previous) << "a two-element list alternates";
        previous = picked;
    }

    std::vector<std::string> names{"a", "b", "c", "d", "e"};
    std::set<std::string> seen;
    std::string last;
    for (int i = 0; i < 300; ++i) {
        const std::string picked = *App::CollectionExtensions::GetRandomElement(names, false);
        ASSERT_NE(picked, last);
        EXPECT_EQ(names[0], picked) << "the last pick is kept in element 0";
        seen.insert(picked);
        last = picked;
    }
    // A pick is barred only from the draw right after it, so over 300 draws all five names have to
    // turn up.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(HelpersTest, RandomElementOfShortListsAndWithRepeat) {
    // An empty list gives a null pointer in both modes, so callers must test the result before
    // reading it.
    std::vector<int> empty;
    EXPECT_EQ(App::CollectionExtensions::GetRandomElement(empty, false), nullptr);
    EXPECT_EQ(App::CollectionExtensions::GetRandomElement(empty, true), nullptr);
    std::array<int, 1> one{7};
    // With a single element the ban on repeats cannot hold, and the element is returned rather
    // than null. Comparing addresses shows that the result points into the caller's container,
    // here an array instead of a vector.
    EXPECT_EQ(App::CollectionExtensions::GetRandomElement(one, false), &one[0]);

    std::vector<int> three{0, 1, 2};
    std::map<int, int> counts;
    bool repeated = false;
    // Not a member of the list, so the first pick cannot count as a repeat.
    int previous = -1;
    for (int i = 0; i < 600; ++i) {
        const int picked = *App::CollectionExtensions::GetRandomElement(three, true);
        repeated = repeated || picked == previous;
        previous = picked;
        ++counts[picked];
    }
    EXPECT_TRUE(repeated);
    EXPECT_EQ(three, (std::vector<int>{0, 1, 2})) << "picks with repeat leave the list alone";
    // An even draw gives about 200 picks per value out of 600, so 120 is far below what chance
    // would produce but still exposes a value that is badly favoured or left out.
    for (int v : three) EXPECT_GT(counts[v], 120) << v;
}

// Every round starts again from 0, 1, 2, so an order comes from one call alone. Three elements
// have 3! = 6 orders, each expected about 100 times in 600 rounds.
TEST_F(HelpersTest, ShuffleReachesEveryPermutation) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{0, 1, 2};
        App::CollectionExtensions::Shuffle(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
    // A size of zero must be handled on its own: an unsigned size minus one would wrap to a huge
    // loop bound.
    std::vector<int> empty;
    App::CollectionExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(HelpersTest, FloatRangeIncludesBothEnds) {
    const App::FloatRange range(-1.0f, 2.0f);
    EXPECT_TRUE(range.IsInRange(-1.0f));
    EXPECT_TRUE(range.IsInRange(2.0f));
    EXPECT_FALSE(range.IsInRange(2.001f));
    EXPECT_FALSE(range.IsInRange(-1.001f));
    // Random values come from the same closed range, so a draw that rounds up to either end is
    // still accepted.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(range.IsInRange(range.GetRandomValue()));
}

// Two empty behaviours that differ in type alone, so a lookup can tell them apart only by the
// requested type.
class Marker : public Engine::Behaviour {};
class Other : public Engine::Behaviour {};

// The safe lookups accept a game object or a component as the starting point. On a miss they
// return null and log one error that names the component type and the object searched from.
TEST_F(HelpersTest, SafeLookupsLogWhatIsMissing) {
    using Ext = App::CustomKestruneExtensions;
    auto* root = Engine::GameObject::Create("Root");
    auto* child = Engine::GameObject::Create("Child", &root->Transform());
    auto* marker = root->AddComponent<Marker>();
    auto* other = child->AddComponent<Other>();

    EXPECT_EQ(Ext::GetComponentSafe<Marker>(*root), marker);
    EXPECT_EQ(Ext::GetComponentInChildrenSafe<Other>(*marker), other);
    EXPECT_EQ(Ext::GetComponentInParentsSafe<Marker>(*other), marker);
    EXPECT_EQ(logs.Entries().size(), 0u);

    EXPECT_EQ(Ext::GetComponentSafe<Other>(*marker), nullptr);
    // Root does carry a Marker, but a search in children must not climb to the parent.
    EXPECT_EQ(Ext::GetComponentInChildrenSafe<Marker>(*child), nullptr);
    EXPECT_EQ(Ext::GetComponentInParentsSafe<Other>(*root), nullptr);
    EXPECT_EQ(Ext::GetComponentInParents<Other>(*root), nullptr);
    // The spelling of a type in an unnamed namespace depends on the compiler, so the expected
    // messages are built from the helper's own answer, and only the part "Other" is checked
    // directly.
    const std::string otherName = App::TypeNames::Of<Other>();
    EXPECT_NE(otherName.find("Other"), std::string::npos);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component '" + otherName + "' not found on game object with name 'Root'."));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Component '" + App::TypeNames::Of<Marker>() +
                                                           "' not found in children of game object with name 'Child'."));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component '" + otherName + "' not found on parents of game object with name 'Root'."));
    // Four lookups missed, but three entries exist: GetComponentInParents without the Safe suffix
    // does not log.
    EXPECT_EQ(logs.Entries().size(), 3u) << "the plain form is silent";
    EXPECT_EQ(App::TypeNames::Of<App::FloatRange>(), "App::FloatRange");
}

TEST_F(HelpersTest, LookupInParentsTakesTheNearestAncestorActiveOrNot) {
    using Ext = App::CustomKestruneExtensions;
    auto* top = Engine::GameObject::Create("Top");
    auto* middle = Engine::GameObject::Create("Middle", &top->Transform());
    auto* leaf = Engine::GameObject::Create("Leaf", &middle->Transform());
    top->AddComponent<Marker>();
    auto* nearest = middle->AddComponent<Marker>();
    // Top holds a Marker as well, so the result shows that the nearer one wins. Switching off the
    // topmost object must not hide the one on Middle.
    top->SetActive(false);
    EXPECT_EQ(Ext::GetComponentInParents<Marker>(*leaf), nearest);
}

TEST_F(HelpersTest, NamedChildSearchIsBreadthFirstAndStopsAtTheFirstMatch) {
    using Ext = App::CustomKestruneExtensions;
    // Root -> A -> Deep "Target"; Root -> B "Target" (shallower, later sibling); Root -> C "Target" inactive.
    auto* root = Engine::GameObject::Create("Root");
    auto* owner = root->AddComponent<Other>();
    auto* a = Engine::GameObject::Create("A", &root->Transform());
    auto* deep = Engine::GameObject::Create("Target", &a->Transform());
    // Created first and under the first child, so a depth-first search would reach this Marker
    // before the one on B.
    deep->AddComponent<Marker>();
    auto* b = Engine::GameObject::Create("Target", &root->Transform());
    auto* shallow = b->AddComponent<Marker>();
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(owner, "Target"), shallow);

    // The deeper Target is still switched on and carries a Marker, yet it must not be used as a
    // fallback. The name alone picks the object; its state and components are examined afterwards.
    b->SetActive(false);
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(owner, "Target"), nullptr)
        << "the inactive first match ends the search";
    // The last argument admits inactive objects, and the same first match is then accepted.
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(owner, "Target", true), shallow);
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(owner, "A"), nullptr) << "A carries no Marker";
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(nullptr, "Target"), nullptr);

    // The object's own flag decides, not its parent's.
    auto* hidden = Engine::GameObject::Create("Hidden", &root->Transform());
    auto* only = Engine::GameObject::Create("Only", &hidden->Transform())->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(Ext::GetComponentInChildren<Marker>(owner, "Only"), only);
}

TEST_F(HelpersTest, FullPathAndSafeTagComparison) {
    using Ext = App::CustomKestruneExtensions;
    auto* city = Engine::GameObject::Create("City");
    auto* street = Engine::GameObject::Create("Street", &city->Transform());
    auto* lamp = Engine::GameObject::Create("Lamp 2", &street->Transform());
    // Names are joined with a slash from the topmost object down, and spaces in a name are kept as
    // they are.
    EXPECT_EQ(Ext::GetFullPath(*lamp), "City/Street/Lamp 2");
    EXPECT_EQ(Ext::GetFullPath(*city), "City");

    lamp->SetTag("Player");
    EXPECT_TRUE(Ext::CompareTagSafe(lamp, "Player"));
    EXPECT_FALSE(Ext::CompareTagSafe(street, "Player"));
    EXPECT_FALSE(Ext::CompareTagSafe(nullptr, "Player"));
    // The pointer keeps its old non-null value after the object is destroyed, so a plain null test
    // in the helper would not be enough.
    world.DestroyImmediate(lamp);
    EXPECT_FALSE(Ext::CompareTagSafe(lamp, "Player")) << "a destroyed object counts as missing";
}

}  // namespace
