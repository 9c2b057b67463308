/*
 * Checks how control points become a measured curve and how a follower travels along it. The
 * helpers build a path object with one child per point and a follower set on a path; tests then
 * query the path by whole-path fraction or by metres, or step the engine to let followers move.
 * Moving the path's own object shows at once, while a moved point counts only after Rebuild.
 * Followers refer to a path they do not keep alive, so its destruction is covered too.
 */
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/kits/spline/SplinePath.h"
#include "platform/math/Mathf.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class SplineTest : public EngineTest {
protected:
    // The defaults let a test give just a position, or add values and bank where it needs them.
    // The position is in the path's frame, not the world.
    struct Point {
        glm::vec3 at;
        glm::vec3 value0{0.0f};
        glm::vec3 value1{0.0f};
        // Degrees about the point's forward: tilts its up, which banks the path there.
        float bank = 0.0f;
    };

    SplinePath* MakePath(const std::vector<Point>& points, bool closed = false, glm::vec3 origin = glm::vec3(0.0f)) {
        GameObject* go = GameObject::Create("Path");
        go->Transform().SetPosition(origin);
        for (const Point& p : points) {
            GameObject* child = GameObject::Create("Point");
            // Passing false keeps the child's local placement on parenting. With the path at (5,
            // 2, 0), a point at (0, 0, 10) then stands at (5, 2, 10) in the world.
            child->Transform().SetParent(&go->Transform(), false);
            child->Transform().SetLocalPosition(p.at);
            // The other two angles are zero, so turning about Z is a pure roll and leaves the
            // point's forward along the path object's Z.
            child->Transform().SetLocalEulerAngles({0.0f, 0.0f, p.bank});
            auto* point = child->AddComponent<SplineControlPoint>();
            point->userValue0 = p.value0;
            point->userValue1 = p.value1;
        }
        // Added once all the points are in place and filled in, so no Rebuild is needed here.
        // Closing the path afterwards needs none either: the ring test gets its extra segment
        // straight away.
        auto* path = go->AddComponent<SplinePath>();
        path->SetClosed(closed);
        return path;
    }

    SplineFollower* MakeFollower(SplinePath& path, float speed, SplineEndBehaviour end) {
        auto* follower = GameObject::Create("Follower")->AddComponent<SplineFollower>();
        follower->SetSpeed(speed);
        follower->SetEndBehaviour(end);
        // Set last, with speed and end behaviour already chosen. This also moves the follower to
        // the path's start without waiting for a step.
        follower->SetPath(&path);
        return follower;
    }
};

// The actual value comes first here. The tolerance limits the straight-line distance between the
// two points, not each axis.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance) << what << ": (" << actual.x << ", " << actual.y
                                                                  << ", " << actual.z << ")";
}

// The curve passes through every point, in sibling order, in the path's frame; distance is metres along the
// curve, so on a straight run equal distances are equal steps.
TEST_F(SplineTest, PassesThroughItsPointsAndMeasuresDistanceAlongTheCurve) {
    // The runs are 10 and 30 long on purpose. Distance 25 lies 15 into the second, half of it, at
    // z = 25; spreading distance evenly over the segments instead would give 1.25 segments, about
    // z = 17.5.
    SplinePath* straight = MakePath({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 40}}}, false, {5, 2, 0});
    // An open path has one segment fewer than points. Asserted because segment 1 is indexed next.
    ASSERT_EQ(straight->Segments().size(), 2u);
    EXPECT_NEAR(straight->Length(), 40.0f, 0.05f);
    ExpectNear(straight->Segments()[1].StartPosition(), {5, 2, 10}, 1e-3f, "second segment starts at the point");
    ExpectNear(straight->Segments()[1].EndPosition(), {5, 2, 40}, 1e-3f, "ends at the last point");
    ExpectNear(straight->PositionAtDistance(25.0f), {5, 2, 25}, 0.05f, "even along a run of uneven spacing");
    ExpectNear(straight->DirectionAtDistance(25.0f), {0, 0, 1}, 1e-3f, "direction along the run");
    ExpectNear(straight->PositionAtDistance(-3.0f), {5, 2, 0}, 1e-3f, "an open path holds at its start");
    // PositionAt takes a fraction of the whole path, and 1.5 is held to 1 on an open one.
    ExpectNear(straight->PositionAt(1.5f), {5, 2, 40}, 1e-3f, "and at its end");

    SplinePath* bend = MakePath({{{0, 0, 0}}, {{10, 0, 10}}, {{20, 0, 0}}});
    ExpectNear(bend->Segments()[0].EndPosition(), {10, 0, 10}, 1e-3f, "a bent curve still meets its points");
    // The two chords are about 14.14 each, 28.28 together; the 0.01 allows for a length that is
    // measured in small steps.
    EXPECT_GT(bend->Length(), 2.0f * glm::length(glm::vec3(10, 0, 10)) - 0.01f) << "a curve is never shorter than its chords";
    // The three points are symmetric, so half the length falls on the middle one, where the curve
    // runs along +X.
    ExpectNear(bend->DirectionAtDistance(bend->Length() / 2.0f), {1, 0, 0}, 0.02f, "level at the apex");

    bend->Transform().SetPosition({0, 100, 0});
    ExpectNear(bend->PositionAt(0.0f), {0, 100, 0}, 1e-3f, "the curve moves with the path's object");
    // The point is moved in the path's frame, so its new world position is (0, 100, -10), yet the
    // curve keeps its old shape until Rebuild.
    bend->ControlPoints()[0]->Transform().SetLocalPosition({0, 0, -10});
    ExpectNear(bend->PositionAt(0.0f), {0, 100, 0}, 1e-3f, "moved points count only after Rebuild");
    bend->Rebuild();
    ExpectNear(bend->PositionAt(0.0f), {0, 100, -10}, 1e-3f, "rebuilt");
}

// The distance finds its segment and the fraction within it; the points' values are blended across each
// segment; a closed path has a segment back to its first point and wraps distance around.
TEST_F(SplineTest, FindsSegmentsBlendsTheirValuesAndWrapsAClosedPath) {
    SplinePath* path = MakePath({{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, {{0, 0, 10}, {20, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 30}, {-5, 0, 0}, {0, 0, 0.5f}}});
    // Starts outside 0 to 1, so a call that left it untouched would fail the check.
    float fraction = -1.0f;
    // The segments are 10 and 20 long, so distance 20 is 10 into the second: index 1, fraction
    // 0.5. The values there are halfway too: 20 and -5 give 7.5, 1 and 0.5 give 0.75.
    const SplineSegment* segment = path->SegmentAtDistance(20.0f, fraction);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->Index(), 1u);
    EXPECT_NEAR(fraction, 0.5f, 0.01f);
    EXPECT_NEAR(segment->UserValue0At(fraction).x, 7.5f, 0.1f);
    EXPECT_NEAR(segment->UserValue1At(fraction).z, 0.75f, 0.01f);
    EXPECT_NEAR(path->Segments()[0].UserValue0At(2.0f).x, 20.0f, 1e-4f) << "fractions are clamped";

    SplinePath* ring = MakePath({{{0, 0, 0}}, {{20, 0, 0}}, {{20, 0, 20}}, {{0, 0, 20}}}, true);
    ASSERT_EQ(ring->Segments().size(), 4u);
    ExpectNear(ring->Segments()[3].EndPosition(), {0, 0, 0}, 1e-3f, "the last segment closes the ring");
    // Two queries are compared instead of a fixed place, because the ring's curved length is not a
    // round number.
    ExpectNear(ring->PositionAtDistance(ring->Length() + 1.0f), ring->PositionAtDistance(1.0f), 1e-3f,
               "distance wraps around a closed path");

    ring->Length();
    // The ring has already been measured when it is copied. Its first point is at the origin, so a
    // copy still tied to the source's curve or points would answer (0, 0, 0) and not (100, 0, 0).
    GameObject* copy = Instantiate(ring->GameObject(), {100, 0, 0}, glm::quat(1, 0, 0, 0));
    const SplinePath* copied = copy->GetComponent<SplinePath>();
    ExpectNear(copied->PositionAt(0.0f), {100, 0, 0}, 1e-3f, "a copy follows its own points");
    EXPECT_TRUE(copied->Closed());
    EXPECT_EQ(copied->ControlPoints()[0]->GameObject().Transform().Parent(), &copy->Transform());

    EXPECT_TRUE(MakePath({{{0, 0, 0}}})->Segments().empty()) << "one point makes no curve";
    // With no segments there is nothing to find, so callers must check the result for null.
    EXPECT_EQ(MakePath({{{0, 0, 0}}})->SegmentAtDistance(0.0f, fraction), nullptr);
}

// The orientation looks along the path; a point whose up is tilted banks the path there.
TEST_F(SplineTest, OrientationLooksAlongThePathAndBanksWithItsPoints) {
    // Only the first point is level. Fraction 0.75 lies inside the second segment, whose ends are
    // both tilted by 30 degrees, so the blend is 30 however it is weighted.
    SplinePath* path = MakePath({{{0, 0, 0}}, {{0, 0, 50}, {}, {}, 30.0f}, {{0, 0, 100}, {}, {}, 30.0f}});
    const glm::quat level = path->OrientationAt(0.0f);
    ExpectNear(level * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-3f, "looks along the path");
    ExpectNear(level * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-3f, "unbanked at the untilted point");
    const glm::vec3 banked = Mathf::EulerAngles(path->OrientationAt(0.75f));
    // DeltaAngle compares around the full turn, so an angle read back as 359.9 counts as -0.1.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, banked.z), 30.0f, 0.5f) << "banked between two tilted points";
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, banked.y), 0.0f, 0.5f);
}

// A follower moves at its speed each frame; at the end of an open path it stops exactly on the last segment
// with the whole-path fraction 1, or loops back to the start; it can turn its object along the path.
TEST_F(SplineTest, FollowerMovesAtItsSpeedAndStopsOrLoopsAtTheEnd) {
    SplinePath* path = MakePath({{{0, 0, 0}}, {{0, 0, 20}}, {{20, 0, 20}}});
    SplineFollower* stopper = MakeFollower(*path, 10.0f, SplineEndBehaviour::Stop);
    SplineFollower* looper = MakeFollower(*path, 10.0f, SplineEndBehaviour::Loop);
    // Only this follower turns with the path.
    looper->SetOrientAlongPath(true);
    ExpectNear(stopper->Transform().Position(), {0, 0, 0}, 1e-3f, "a new path puts the follower at its start");

    StepSeconds(1.0f);
    EXPECT_NEAR(stopper->Distance(), 10.0f, 0.2f);
    // The place is compared with the follower's own distance, so the 0.2 m slack above, which
    // allows for stepping in whole frames, does not loosen this check.
    ExpectNear(stopper->Transform().Position(), path->PositionAtDistance(stopper->Distance()), 1e-3f, "placed there");
    ExpectNear(looper->Transform().Forward(), path->DirectionAtDistance(looper->Distance()), 1e-3f, "turned along");

    // At speed 10 this second run covers one more full length. The looper, at about 10 m, comes
    // round to about 10 m again, under the 15 checked below; the stopper runs out of path and is
    // held.
    const float length = path->Length();
    StepSeconds(length / 10.0f);
    EXPECT_FLOAT_EQ(stopper->PathFraction(), 1.0f);
    ASSERT_NE(stopper->CurrentSegment(), nullptr);
    // Compared by address: the follower must hand out the path's own segment.
    EXPECT_EQ(stopper->CurrentSegment(), &path->Segments().back());
    ExpectNear(stopper->Transform().Position(), {20, 0, 20}, 1e-3f, "held at the end");
    EXPECT_LT(looper->Distance(), 15.0f) << "looped back to the start";

    stopper->SetEnabled(false);
    // The distance can still be set while the follower is disabled; one more second at speed 10
    // would have taken it to 15.
    stopper->SetDistance(5.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(stopper->Distance(), 5.0f) << "a disabled follower stands";

    auto* lost = MakeFollower(*path, 10.0f, SplineEndBehaviour::Stop);
    // The earlier followers are on this path as well, so the step also runs an enabled looper
    // whose path is gone. The path pointer must not be used from here on.
    DestroyImmediate(&path->GameObject());
    Step();
    EXPECT_EQ(lost->CurrentSegment(), nullptr) << "a destroyed path is no path";
    EXPECT_EQ(lost->PathFraction(), 0.0f);
}

}  // namespace
}  // namespace Engine
