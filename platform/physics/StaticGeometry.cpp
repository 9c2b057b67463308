// The static geometry of the physics world as triangles, for building navigation meshes.

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsState.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Appends points and index triples to the caller's two vectors, which must outlive it. Indices
// count from the start of the vertex vector, so geometry already in there stays valid.
class TriangleSink {
public:
    TriangleSink(std::vector<glm::vec3>& v, std::vector<int>& i) : vertices(v), indices(i) {}

    int Vertex(const glm::vec3& p) {
        vertices.push_back(p);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

    // A convex solid around `inside` from a grid of points: each quad is split so that the faces point away
    // from the inside point.
    void Quad(int a, int b, int c, int d, const glm::vec3& inside) {
        // The corners must run around the rim of the quad, because the split follows the diagonal
        // from a to c.
        Oriented(a, b, c, inside);
        Oriented(a, c, d, inside);
    }
    // Takes the corners in either order, so callers need not care about winding. This works only
    // for convex solids, where the inside point lies behind every face.
    void Oriented(int a, int b, int c, const glm::vec3& inside) {
        glm::vec3 pa = vertices[static_cast<std::size_t>(a)], pb = vertices[static_cast<std::size_t>(b)],
                  pc = vertices[static_cast<std::size_t>(c)];
        glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        // A negative dot product means the normal points back toward the inside point; swapping b
        // and c reverses it.
        if (glm::dot(normal, pa - inside) < 0.0f) Triangle(a, c, b);
        else Triangle(a, b, c);
    }

private:
    std::vector<glm::vec3>& vertices;
    std::vector<int>& indices;
};

// The corners go through the full matrix, so rotation and uneven or mirroring scale all carry
// over. Winding is settled in world space afterwards, which is why a mirrored box still faces
// outward.
void AddBox(TriangleSink& sink, const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 (binary 101) is at
        // +x, -y, +z.
        glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = sink.Vertex(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    }
    glm::vec3 inside = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    // Each row walks around one face, as Quad needs: 0, 1, 3, 2 is the -z side. Six faces give
    // twelve triangles.
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) sink.Quad(corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]], inside);
}

// A capsule (or, with no cylinder, a sphere) as rings of eight points.
void AddRounded(TriangleSink& sink, const glm::vec3& a, const glm::vec3& b, float radius, const glm::quat& rotation) {
    constexpr int Segments = 8;
    constexpr int Rings = 4;  // per hemisphere
    constexpr float Pi = 3.14159265f;
    // The rotation must carry +y onto the line from a to b, since the poles and rings are laid out
    // along this axis.
    glm::vec3 axisUp = rotation * glm::vec3(0, 1, 0);
    glm::vec3 side = rotation * glm::vec3(1, 0, 0);
    glm::vec3 front = rotation * glm::vec3(0, 0, 1);
    glm::vec3 inside = (a + b) * 0.5f;
    std::vector<std::vector<int>> rings;
    // Adds one ring around c at an angle above (positive) or below (negative) the equator, and
    // remembers its vertex indices. The rings must be added from bottom to top, because neighbours
    // in the list are later joined.
    auto ring = [&](const glm::vec3& c, float polar) {
        std::vector<int> points;
        for (int s = 0; s < Segments; ++s) {
            float around = 2.0f * Pi * static_cast<float>(s) / Segments;
            glm::vec3 dir = (side * std::cos(around) + front * std::sin(around)) * std::cos(polar) + axisUp * std::sin(polar);
            points.push_back(sink.Vertex(c + dir * radius));
        }
        rings.push_back(std::move(points));
    };
    int bottom = sink.Vertex(a - axisUp * radius);
    // Lower hemisphere up to the equator around a, then the upper one from the equator around b.
    for (int r = 1; r <= Rings; ++r) ring(a, -Pi * 0.5f + Pi * 0.5f * static_cast<float>(r) / Rings);
    // With a equal to b both hemispheres share one equator, so the upper one starts at its second
    // ring and no zero-height band arises. A sphere thus has 7 rings and 58 vertices, a capsule 8
    // rings and 66.
    for (int r = a == b ? 1 : 0; r < Rings; ++r) ring(b, Pi * 0.5f * static_cast<float>(r) / Rings);
    int top = sink.Vertex(b + axisUp * radius);
    for (int s = 0; s < Segments; ++s) {
        // Wraps around to close the ring: point 7 joins point 0.
        int n = (s + 1) % Segments;
        sink.Oriented(bottom, rings.front()[static_cast<std::size_t>(s)], rings.front()[static_cast<std::size_t>(n)], inside);
        sink.Oriented(top, rings.back()[static_cast<std::size_t>(s)], rings.back()[static_cast<std::size_t>(n)], inside);
        for (std::size_t r = 0; r + 1 < rings.size(); ++r)
            sink.Quad(rings[r][static_cast<std::size_t>(s)], rings[r][static_cast<std::size_t>(n)],
                      rings[r + 1][static_cast<std::size_t>(n)], rings[r + 1][static_cast<std::size_t>(s)], inside);
    }
}

}  // namespace

// Appends to both vectors without clearing them, so results from several calls or other sources
// can share one mesh.
void PhysicsWorld::CollectStaticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices,
                                          int layerMask) const {
    TriangleSink sink(vertices, indices);
    for (const auto& owned : state->slots) {
        const ColliderSlot& slot = *owned;
        // Triggers do not block anything, and the slot's owner and collider are both used below.
        if (slot.trigger || !slot.owner || !slot.ref) continue;
        if (slot.owner->IsDynamic() || !LayerMask::Contains(layerMask, slot.layer)) continue;
        const ColliderShape& shape = slot.description;
        const Transform& t = slot.collider->Transform();
        const glm::mat4& toWorld = t.LocalToWorldMatrix();
        // Absolute values keep the radii and lengths below positive under a mirroring scale.
        glm::vec3 scale = glm::abs(t.LossyScale());
        switch (shape.kind) {
            case ColliderShape::Kind::Box: AddBox(sink, toWorld, shape.center, shape.size); break;
            case ColliderShape::Kind::Sphere: {
                glm::vec3 c = t.TransformPoint(shape.center);
                // Scales of 1, 2 and 3 turn a radius of 0.5 into 1.5: the sphere stays round
                // instead of becoming an ellipsoid.
                float r = shape.radius * std::max({scale.x, scale.y, scale.z});
                AddRounded(sink, c, c, r, t.Rotation());
                break;
            }
            case ColliderShape::Kind::Capsule: {
                int a = shape.axis;
                // The radius follows the larger scale of the two axes across the capsule; for axis
                // 1 (y) these are z and x.
                float r = shape.radius * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
                // Distance from the centre to each hemisphere's centre: height 2 and radius 0.5 at
                // scale 1 give 0.5. A capsule no taller than its diameter gives 0 and comes out as
                // a sphere.
                float half = std::max(0.0f, shape.height * scale[a] * 0.5f - r);
                glm::vec3 axisLocal(0.0f);
                axisLocal[a] = 1.0f;
                glm::vec3 axisWorld = t.Rotation() * axisLocal;
                glm::vec3 c = t.TransformPoint(shape.center);
                glm::quat along = glm::rotation(glm::vec3(0, 1, 0), axisWorld);
                AddRounded(sink, c - axisWorld * half, c + axisWorld * half, r, along);
                break;
            }
            case ColliderShape::Kind::Mesh:
            case ColliderShape::Kind::ConvexMesh: {
                if (!shape.mesh) break;
                // Mesh indices start at zero, so they are shifted by the count of vertices already
                // present: after 100 vertices, index 3 becomes 103. The count must be taken before
                // the mesh's own points go in.
                int base = static_cast<int>(vertices.size());
                for (const glm::vec3& v : shape.mesh->vertices) sink.Vertex(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
                // A mirroring scale turns the triangles inside out; keep them facing as authored.
                bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
                const auto& idx = shape.mesh->indices;
                // Leftover indices that do not fill a triangle are ignored.
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                    if (mirrored) sink.Triangle(base + idx[i], base + idx[i + 2], base + idx[i + 1]);
                    else sink.Triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
                }
                break;
            }
        }
    }
}

}  // namespace Engine
