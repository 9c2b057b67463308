/*
 * Bakes meshes from hand-made boxes and triangles and checks the queries on them against distances
 * worked out by hand. A typical test fills a NavMeshBuildInput, builds it with the Humanoid
 * settings, then asks for a path, a sample, a ray or an edge. Many expected numbers rest on one
 * rule: the mesh stops about 0.5 m short of edges and walls, so the 40 m floor ends near 19.5 and
 * the hole around the pillar near 2.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Masks hold one bit per area number: Avoided is area 3, so this is 8.
constexpr int AvoidedOnly = 1 << NavMeshAreas::Avoided;
constexpr int AllButAvoided = ~AvoidedOnly;

// A 40 x 40 m floor with its top at y = 0.
NavMeshBuildInput Floor(float size = 40.0f) {
    NavMeshBuildInput input;
    input.AddBox({0, -0.5f, 0}, {size, 1, size});
    return input;
}

// Spans -2 to 2 in x and z and 0 to 4 in y, so it stands on the floor and its own top is a
// walkable surface at y = 4.
void AddPillar(NavMeshBuildInput& input) { input.AddBox({0, 2, 0}, {4, 4, 4}); }

// True when a segment crosses the square |x|, |z| < half on the ground plane.
bool SegmentCrossesSquare(glm::vec3 a, glm::vec3 b, float half) {
    // Tests 101 evenly spaced points, both ends included; on a 20 m segment they lie 0.2 m apart.
    // A point exactly on the border does not count.
    for (int i = 0; i <= 100; ++i) {
        glm::vec3 p = glm::mix(a, b, i / 100.0f);
        if (std::abs(p.x) < half && std::abs(p.z) < half) return true;
    }
    return false;
}

// Gives the farthest the corners stray from the x axis, which tells a detour from a straight
// crossing; a path without corners gives 0.
float MaxAbsZ(const NavMeshPath& path) {
    float z = 0.0f;
    for (auto& c : path.Corners()) z = std::max(z, std::abs(c.z));
    return z;
}

class NavMeshTest : public EngineTest {};

TEST_F(NavMeshTest, PathGoesAroundThePillarAndReachesTheTarget) {
    NavMeshBuildInput input = Floor();
    AddPillar(input);
    auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, {}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_NEAR(path.Corners().front().x, -10.0f, 0.1f);
    EXPECT_NEAR(path.Corners().back().x, 10.0f, 0.1f);
    EXPECT_NEAR(path.Corners().back().y, 0.0f, 0.25f);
    // The pillar is 4 m wide; its radius keeps the agent clear of it, up to the outline simplification.
    for (std::size_t i = 1; i < path.Corners().size(); ++i)
        EXPECT_FALSE(SegmentCrossesSquare(path.Corners()[i - 1], path.Corners()[i], 2.05f))
            << "segment " << i << " from " << path.Corners()[i - 1].x << "," << path.Corners()[i - 1].z << " to "
            << path.Corners()[i].x << "," << path.Corners()[i].z;
    EXPECT_GT(path.Length(), 20.5f);
}

TEST_F(NavMeshTest, PathToAnIslandIsPartialAndEndsAtTheShore) {
    NavMeshBuildInput input = Floor();
    // The island spans x = 31 to 39 and the floor ends at 20, which leaves an 11 m gap.
    input.AddBox({35, -0.5f, 0}, {8, 1, 8});
    auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
    NavMeshPath path;
    // A target that is on the mesh but cut off still returns true; only the status tells Partial
    // from Complete, so callers have to look at both.
    ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {35, 0, 0}, {}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(path.Corners().back().x, 19.5f, 0.4f);

    // Off the mesh altogether there is no path.
    EXPECT_FALSE(mesh->CalculatePath({-10, 0, 0}, {100, 0, 0}, {}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavMeshTest, PathsCrossTileBordersInAStraightLine) {
    auto mesh = NavMeshBuilder::Build(Floor(100.0f), NavMeshBuildSettings::Humanoid());
    EXPECT_GT(mesh->TileCount(), 16);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-45, 0, -45}, {45, 0, 45}, {}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    // The diagonal is about 127.3 m, so the 0.5 m tolerance leaves little room for a zigzag at the
    // tile borders.
    EXPECT_NEAR(path.Length(), glm::distance(glm::vec3(-45, 0, -45), glm::vec3(45, 0, 45)), 0.5f);
}

TEST_F(NavMeshTest, TilesGrowUntilTheirIdsFitTheBits) {
    // 2 km at 2 m cells: tiles of 8 cells would need 2^15 tile ids, leaving too few of the 22 bits for polygons.
    NavMeshBuildSettings coarse = NavMeshBuildSettings::Humanoid();
    coarse.agentRadius = 2.0f;
    coarse.cellSize = 2.0f;
    coarse.cellHeight = 0.5f;
    coarse.tileSize = 8;
    auto mesh = NavMeshBuilder::Build(Floor(2000.0f), coarse);
    // Settings() gives the values used, not those asked for: 8 cells went in and 32 came out. At 2
    // m a cell that is a 64 m tile, so 2000 / 64 rounds up to 32 tiles a side, about 1024 in all
    // and well under the limit of 4096.
    EXPECT_EQ(mesh->Settings().tileSize, 32);
    EXPECT_LE(mesh->TileCount(), 1 << 12);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-990, 0, -990}, {990, 0, 990}, {}, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshTest, WindingDoesNotDecideWhatIsWalkable) {
    struct Case {
        const char* name;
        bool flipEven;
        bool flipOdd;
    };
    for (Case c : {Case{"as built", false, false}, Case{"all flipped", true, true}, Case{"mixed", true, false}}) {
        NavMeshBuildInput input = Floor();
        AddPillar(input);
        // Swapping the second and third index of a triangle reverses its winding; the mixed case
        // turns just the even triangles, so the input disagrees with itself.
        for (int t = 0; t < input.TriangleCount(); ++t)
            if ((t % 2 == 0) ? c.flipEven : c.flipOdd) std::swap(input.indices[t * 3 + 1], input.indices[t * 3 + 2]);
        auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, {}, path)) << c.name;
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete) << c.name;
        EXPECT_GT(path.Length(), 20.5f) << c.name << ": the pillar must still block";
        NavMeshHit hit;
        ASSERT_TRUE(mesh->SamplePosition({0, 4.2f, 0}, hit, 0.5f, {})) << c.name << ": the pillar's top walks too";
        EXPECT_NEAR(hit.position.y, 4.0f, 0.25f) << c.name;
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheTrueDistance) {
    auto mesh = NavMeshBuilder::Build(Floor(), NavMeshBuildSettings::Humanoid());
    struct Case {
        glm::vec3 source;
        float maxDistance;
        bool found;
    };
    // The last case tells a sphere from a box: the mesh corner is near (19.5, 19.5), so the source
    // is 1.8 m off on each axis, under the 2 m limit, but over 2.5 m away in a straight line.
    const Case cases[] = {
        {{5, 0.5f, 5}, 2.0f, true},     // just above the floor
        {{5, 10, 5}, 2.0f, false},      // far above
        {{5, 10, 5}, 11.0f, true},      // reached with a larger radius
        {{0, 0, 50}, 2.0f, false},      // far beside
        {{0, 0, 50}, 100.0f, true},     // large radii work
        {{21.3f, 0, 21.3f}, 2.0f, false},  // inside the box of extents but farther than 2 m from the corner
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = mesh->SamplePosition(c.source, hit, c.maxDistance, {});
        EXPECT_EQ(found, c.found) << c.source.x << "," << c.source.y << "," << c.source.z << " r " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.found);
        if (found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
            EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Walkable);
        }
    }
    NavMeshHit hit;
    EXPECT_THROW(mesh->SamplePosition({0, 0, 0}, hit, -1.0f, {}), std::invalid_argument);
}

TEST_F(NavMeshTest, RaycastStopsAtTheWallsOfTheMesh) {
    NavMeshBuildInput input = Floor();
    AddPillar(input);
    auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
    NavMeshHit hit;
    // True means blocked. The ray runs from x = -10 to the hole's edge at -2.5, a distance of 7.5,
    // and the normal points back towards the start.
    ASSERT_TRUE(mesh->Raycast({-10, 0, 0}, {10, 0, 0}, hit, {}));
    EXPECT_NEAR(hit.position.x, -2.5f, 0.3f);
    EXPECT_NEAR(hit.distance, 7.5f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);

    // At z = 5 the ray passes clear of the hole, so it returns false and the hit carries the end
    // point with its flag unset.
    EXPECT_FALSE(mesh->Raycast({-10, 0, 5}, {10, 0, 5}, hit, {}));
    EXPECT_NEAR(hit.position.x, 10.0f, 0.01f);
    EXPECT_FALSE(hit.hit);

    // Starting off the mesh blocks at once.
    EXPECT_TRUE(mesh->Raycast({0, 0, 60}, {0, 0, 70}, hit, {}));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavMeshTest, ClosestEdgeIsTheNearestBoundary) {
    NavMeshBuildInput input = Floor();
    AddPillar(input);
    auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
    NavMeshHit hit;
    // From z = 15 the outer edge at 19.5 is 4.5 m away and the hole's at 2.5 is 12.5 m away, so
    // the outer one wins. From z = -4 the hole is 1.5 m away and wins.
    ASSERT_TRUE(mesh->FindClosestEdge({0, 0, 15}, hit, {}));
    EXPECT_NEAR(hit.distance, 4.5f, 0.3f);
    EXPECT_NEAR(hit.position.z, 19.5f, 0.3f);
    ASSERT_TRUE(mesh->FindClosestEdge({0, 0, -4}, hit, {}));
    EXPECT_NEAR(hit.distance, 1.5f, 0.3f) << "the pillar is nearer than the floor's edge";
    EXPECT_FALSE(mesh->FindClosestEdge({0, 0, 60}, hit, {}));
}

TEST_F(NavMeshTest, RandomPointsStayWithinTheRadiusOnTheMesh) {
    NavMeshBuildInput input = Floor();
    AddPillar(input);
    auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
    std::vector<glm::vec3> points;
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p;
        // The circle reaches over the pillar, whose nearest corner is about 4.2 m from the centre,
        // so points have to be kept off the pillar and not just inside the radius.
        ASSERT_TRUE(mesh->RandomPointAround({5, 0, 5}, 6.0f, p, {}));
        EXPECT_LE(glm::length(glm::vec2(p.x - 5, p.z - 5)), 6.0f);
        NavMeshHit hit;
        EXPECT_TRUE(mesh->SamplePosition(p, hit, 0.05f, {}));
        EXPECT_FALSE(std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f) << "inside the pillar";
        points.push_back(p);
    }
    auto spread = std::count_if(points.begin(), points.end(), [&](auto& p) { return glm::distance(p, points[0]) > 1; });
    EXPECT_GT(spread, 10);
    glm::vec3 p;
    EXPECT_FALSE(mesh->RandomPointAround({0, 0, 80}, 5.0f, p, {}));
}

// Area 3 across the middle except for a gap at the far end, so that avoiding it means a detour.
struct AvoidedStrip {
    const char* name;
    bool asVolume;
};

// Both forms give the same layout: the strip covers x = -3 to 3 and z = -20 to 10, and plain floor
// remains from z = 10 to 20. One marks it with a volume laid over a whole floor, the other with
// the area of a separate box.
NavMeshBuildInput FloorWithAvoidedStrip(bool asVolume) {
    NavMeshBuildInput input;
    if (asVolume) {
        input = Floor();
        input.volumes.push_back({{0, 0, -5}, {6, 2, 30}, {1, 0, 0, 0}, NavMeshAreas::Avoided});
        return input;
    }
    input.AddBox({-11.5f, -0.5f, 0}, {17, 1, 40});
    input.AddBox({11.5f, -0.5f, 0}, {17, 1, 40});
    input.AddBox({0, -0.5f, 15}, {6, 1, 10});
    input.AddBox({0, -0.5f, -5}, {6, 1, 30}, NavMeshAreas::Avoided);
    return input;
}

TEST_F(NavMeshTest, AreaMasksAndCostsDecideTheRoute) {
    for (AvoidedStrip strip : {AvoidedStrip{"triangle areas", false}, AvoidedStrip{"area volume", true}}) {
        auto mesh = NavMeshBuilder::Build(FloorWithAvoidedStrip(strip.asVolume), NavMeshBuildSettings::Humanoid());
        NavMeshHit hit;
        ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, {})) << strip.name;
        EXPECT_EQ(hit.mask, AvoidedOnly) << strip.name;
        EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, NavMeshQueryFilter::FromMask(AllButAvoided)))
            << strip.name;

        NavMeshQueryFilter free;
        free.areaCosts[NavMeshAreas::Avoided] = 1.0f;
        struct Route {
            const char* name;
            NavMeshQueryFilter filter;
            bool detours;
        };
        // Straight across is 14 m of floor plus 6 m of strip, which at the default cost of 5 comes
        // to 14 + 30 = 44. Through the gap it is about 12.2 + 6 + 12.2 = 30.4, so the detour wins.
        // At cost 1 the straight way comes to 20 and wins.
        const Route routes[] = {{"default costs", {}, true},
                                {"avoided area made cheap", free, false},
                                {"avoided area masked out", NavMeshQueryFilter::FromMask(AllButAvoided), true}};
        for (const Route& r : routes) {
            NavMeshPath path;
            ASSERT_TRUE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, r.filter, path)) << strip.name << ", " << r.name;
            EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete) << strip.name << ", " << r.name;
            // The gap begins at z = 10, so a path that stays under 9 has crossed the strip.
            EXPECT_EQ(MaxAbsZ(path) > 9.0f, r.detours) << strip.name << ", " << r.name << ": max z " << MaxAbsZ(path);
        }
        NavMeshPath path;
        EXPECT_FALSE(mesh->CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMeshQueryFilter::FromMask(0), path))
            << "an empty mask finds nothing";
    }
}

TEST_F(NavMeshTest, NotWalkableAreasAndSteepSlopesCarryNoMesh) {
    struct Case {
        const char* name;
        int area;
        float slopeDegrees;
        bool walkable;
    };
    const Case cases[] = {{"walkable slab", NavMeshAreas::Walkable, 0.0f, true},
                          {"slab not walkable", NavMeshAreas::NotWalkable, 0.0f, false},
                          {"gentle ramp", NavMeshAreas::Walkable, 30.0f, true},
                          {"steep ramp", NavMeshAreas::Walkable, 60.0f, false}};
    for (const Case& c : cases) {
        NavMeshBuildInput input = Floor();
        // A 6 x 6 m plate, too high to step onto from the floor, tilted about z through its centre at (10, 2, 10).
        float rise = 3.0f * std::tan(glm::radians(c.slopeDegrees));
        // The centre stays at y = 2 whatever the slope, so one sample point serves the whole
        // table: at 30 degrees the edges are about 1.7 m above and below it, at 60 degrees about
        // 5.2 m.
        glm::vec3 a{7, 2 - rise, 7}, b{7, 2 - rise, 13}, d{13, 2 + rise, 7}, e{13, 2 + rise, 13};
        input.AddTriangle(a, b, e, c.area);
        input.AddTriangle(a, e, d, c.area);
        auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
        NavMeshHit hit;
        EXPECT_EQ(mesh->SamplePosition({10, 2.1f, 10}, hit, 0.5f, {}), c.walkable) << c.name;
        EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 0.5f, {})) << c.name;
    }
}

TEST_F(NavMeshTest, NotWalkableVolumeClearsTheInsideOfASolid) {
    // Only surfaces are voxelised, so the floor inside a closed building is an island of mesh unless marked.
    struct Case {
        const char* name;
        bool marked;
    };
    for (Case c : {Case{"unmarked", false}, Case{"marked", true}}) {
        NavMeshBuildInput input = Floor();
        input.AddBox({5, 5, 5}, {10, 10, 10});
        // At 10.5 m high the volume runs from y = -0.25 to 10.25, so it takes in both the floor at
        // 0 and the roof at 10.
        if (c.marked) input.volumes.push_back({{5, 5, 5}, {10, 10.5f, 10}, {1, 0, 0, 0}, NavMeshAreas::NotWalkable});
        auto mesh = NavMeshBuilder::Build(input, NavMeshBuildSettings::Humanoid());
        NavMeshHit hit;
        EXPECT_EQ(mesh->SamplePosition({5, 0, 5}, hit, 0.3f, {}), !c.marked) << c.name;
        EXPECT_TRUE(mesh->SamplePosition({-5, 0, -5}, hit, 0.3f, {})) << c.name;
    }
}

TEST_F(NavMeshTest, BadInputIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        NavMeshBuildInput input;
    };
    // Each variant made here starts from a valid floor and breaks one thing, so the exception can
    // be put down to that.
    NavMeshBuildInput outOfRange = Floor();
    outOfRange.indices[4] = 999;
    NavMeshBuildInput wrongAreaCount = Floor();
    wrongAreaCount.triangleAreas = {0, 0};
    NavMeshBuildInput badArea = Floor();
    badArea.triangleAreas.assign(badArea.TriangleCount(), 0);
    badArea.triangleAreas[3] = NavMeshAreas::Count;
    NavMeshBuildInput badVolume = Floor();
    badVolume.volumes.push_back({{0, 0, 0}, {0, 1, 1}, {1, 0, 0, 0}, 0});
    NavMeshBuildInput notTriangles = Floor();
    notTriangles.indices.pop_back();
    const Case cases[] = {{"index out of range", outOfRange},  {"area count", wrongAreaCount},
                          {"area outside the table", badArea}, {"flat volume", badVolume},
                          {"index count", notTriangles},       {"empty", NavMeshBuildInput{}}};
    for (const Case& c : cases)
        EXPECT_THROW(NavMeshBuilder::Build(c.input, NavMeshBuildSettings::Humanoid()), std::invalid_argument) << c.name;

    NavMeshBuildSettings tiny = NavMeshBuildSettings::Humanoid();
    tiny.cellSize = 0.0f;
    EXPECT_THROW(NavMeshBuilder::Build(Floor(), tiny), std::invalid_argument);
}

// Pins the area numbers, which are also the bit positions in the masks. An unknown name gives -1,
// which has to be checked before it is used as a shift, while a number past the table throws.
TEST(NavMeshAreasTest, TableHoldsTheDefaultCosts) {
    EXPECT_EQ(NavMeshAreas::NameToArea("Walkable"), 0);
    EXPECT_EQ(NavMeshAreas::NameToArea("Not Walkable"), 1);
    EXPECT_EQ(NavMeshAreas::NameToArea("Jump"), 2);
    EXPECT_EQ(NavMeshAreas::NameToArea("Avoided"), 3);
    EXPECT_EQ(NavMeshAreas::NameToArea("Lava"), -1);
    EXPECT_EQ(NavMeshAreas::DefaultCost(NavMeshAreas::Walkable), 1.0f);
    EXPECT_EQ(NavMeshAreas::DefaultCost(NavMeshAreas::Jump), 2.0f);
    EXPECT_EQ(NavMeshAreas::DefaultCost(NavMeshAreas::Avoided), 5.0f);
    EXPECT_THROW(NavMeshAreas::DefaultCost(16), std::out_of_range);
}

}  // namespace
}  // namespace Engine
