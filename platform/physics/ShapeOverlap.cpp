// The overlap test behind triggers: whether two shapes touch or overlap where they stand, answered without the
// penetration depth and contact points that Bullet's contact algorithms work out (a trigger only needs yes or no).

#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/internal/PhysicsState.h"

namespace Engine::PhysicsDetail {

namespace {

// Exact boxes, as Bullet's box-box contacts see them: apart when one of the 15 axes of the pair separates them.
bool BoxesOverlap(const btBoxShape& a, const btTransform& aPose, const btBoxShape& b, const btTransform& bPose) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    // b's axes and centre in a's frame; the absolute values carry a small slack for nearly parallel edges.
    const btMatrix3x3 r = aPose.getBasis().transposeTimes(bPose.getBasis());
    const btVector3 t = aPose.getBasis().transpose() * (bPose.getOrigin() - aPose.getOrigin());
    btMatrix3x3 abs;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = std::abs(r[i][j]) + 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
            const btScalar rb = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Other convex pairs as Bullet's convex contacts see them: the shapes' cores grown by their margins. The
// distance test stops as soon as it finds the cores apart or overlapping; only a degenerate case falls back to
// the penetration test.
bool ConvexOverlap(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b, const btTransform& bPose) {
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxesOverlap(static_cast<const btBoxShape&>(a), aPose, static_cast<const btBoxShape&>(b), bPose);
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = bPose.getOrigin() - aPose.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, aPose, &b, bPose, guess, results))
        return results.distance <= a.getMargin() + b.getMargin();
    if (results.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(&a, aPose, &b, bPose, guess, results);
}

// Tests the triangles of a mesh near a convex shape, until one overlaps it.
struct TriangleOverlap final : btTriangleCallback {
    TriangleOverlap(const btConvexShape& shape, const btTransform& pose, btScalar margin)
        : convex(shape), convexInMesh(pose), triangleMargin(margin) {}

    void processTriangle(btVector3* corners, int, int) override {
        if (found) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(triangleMargin);
        found = ConvexOverlap(convex, convexInMesh, triangle, btTransform::getIdentity());
    }

    const btConvexShape& convex;
    btTransform convexInMesh;
    btScalar triangleMargin;
    bool found = false;
};

bool MeshOverlap(const btConcaveShape& mesh, const btTransform& meshPose, const btConvexShape& convex,
                 const btTransform& convexPose) {
    const btTransform convexInMesh = meshPose.inverseTimes(convexPose);
    btVector3 lo, hi;
    convex.getAabb(convexInMesh, lo, hi);
    const btVector3 margin(mesh.getMargin(), mesh.getMargin(), mesh.getMargin());
    TriangleOverlap test(convex, convexInMesh, mesh.getMargin());
    mesh.processAllTriangles(&test, lo - margin, hi + margin);
    return test.found;
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& aPose, const btCollisionShape& b,
                   const btTransform& bPose) {
    if (a.isConvex() && b.isConvex())
        return ConvexOverlap(static_cast<const btConvexShape&>(a), aPose, static_cast<const btConvexShape&>(b), bPose);
    if (a.isConcave() && b.isConvex())
        return MeshOverlap(static_cast<const btConcaveShape&>(a), aPose, static_cast<const btConvexShape&>(b), bPose);
    if (a.isConvex() && b.isConcave())
        return MeshOverlap(static_cast<const btConcaveShape&>(b), bPose, static_cast<const btConvexShape&>(a), aPose);
    // Two meshes: Bullet has no contact test for the pair either, so such a trigger never reported one.
    return false;
}

}  // namespace Engine::PhysicsDetail
