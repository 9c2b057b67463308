/*
 * Generates the basic shapes and shares one mesh of each. The Make functions collect vertices and
 * triangles in a Builder, which then moves them into a Mesh. Round shapes describe a profile from
 * bottom to top and let Lathe turn it about the Y axis; flat ends, the box and the plane are laid
 * out directly. Triangles wind clockwise seen from the side their normals point to.
 */
#include "platform/rendering/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/rendering/Mesh.h"

namespace Engine {

namespace {

// Steps in a full turn, 15 degrees each. Walls and discs both use it, so their rims line up.
constexpr int Segments = 24;

// Parallel vertex streams and the triangles that index them. Vertices enter through Add, which
// keeps the streams equally long.
struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;

    int Add(glm::vec3 position, glm::vec3 normal, glm::vec2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(vertices.size()) - 1;
    }

    // Clockwise seen from the side the normal points to, as the engine's meshes wind.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        // Vertices first: the setters after this compare sizes and indices with the vertex count.
        // The moves leave the builder spent, so Make is called once.
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A surface of revolution about Y through the profile points (radius, height, normal in the profile plane),
// from the bottom up.
struct ProfilePoint {
    float radius;
    float height;
    glm::vec2 normal;  // (outward, up)
};

void Lathe(Builder& b, const std::vector<ProfilePoint>& profile) {
    const int first = static_cast<int>(b.vertices.size());
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        // Runs one step past the last segment: the seam column exists twice, with u = 0 and u = 1,
        // so the texture does not run backwards across the last segment.
        for (int s = 0; s <= Segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / Segments;
            const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            // The v coordinate follows the row number, not the height; its division needs at least
            // two rows.
            b.Add(out * p.radius + glm::vec3(0.0f, p.height, 0.0f), glm::normalize(out * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f)),
                  {static_cast<float>(s) / Segments, static_cast<float>(row) / static_cast<float>(profile.size() - 1)});
        }
    }
    const int stride = Segments + 1;
    for (std::size_t row = 0; row + 1 < profile.size(); ++row)
        for (int s = 0; s < Segments; ++s) {
            // With first = 0, row 1 and s = 2 give a = 27 and the quad 27, 28, 53, 52. A profile
            // listed from the top down would turn the faces inward.
            const int a = first + static_cast<int>(row) * stride + s;
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
}

// Rows of a half sphere of the radius around the centre height, from its equator toward the pole in `dir`.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float centre, float dir, bool equatorFirst) {
    constexpr int Rows = 8;
    std::vector<ProfilePoint> rows;
    for (int i = 0; i <= Rows; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / Rows;
        // The pole is exact, so its degenerate triangles have no area rather than a random tiny facing.
        const float ring = i == Rows ? 0.0f : radius * std::cos(a);
        rows.push_back({ring, centre + dir * radius * std::sin(a), {std::cos(a), dir * std::sin(a)}});
    }
    // Lathe needs rows from the bottom up, so a lower cap has to start at its pole.
    if (!equatorFirst) std::reverse(rows.begin(), rows.end());
    profile.insert(profile.end(), rows.begin(), rows.end());
}

// A fan around a centre vertex; facing is 1 for up or -1 for down. Each segment adds its own rim
// pair, giving 1 + 24 * 2 = 49 vertices.
void FlatDisc(Builder& b, float radius, float height, float facing) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const int centre = b.Add({0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
    for (int s = 0; s < Segments; ++s) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(s) / Segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / Segments;
        const int p0 = b.Add({radius * std::sin(a0), height, radius * std::cos(a0)}, normal,
                             {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)});
        const int p1 = b.Add({radius * std::sin(a1), height, radius * std::cos(a1)}, normal,
                             {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)});
        // Seen from above, p0 to p1 runs clockwise; a disc seen from below needs the reverse.
        if (facing > 0.0f)
            b.triangles.insert(b.triangles.end(), {centre, p0, p1});
        else
            b.triangles.insert(b.triangles.end(), {centre, p1, p0});
    }
}

// Each face has four vertices of its own, 24 in all, because a corner needs a different normal on
// each of its three faces.
std::shared_ptr<Mesh> MakeBox() {
    Builder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * side;
            const glm::vec3 u = axes[(axis + 1) % 3];
            // The direction of v flips with n, so the order a, d, e, f winds outward on both sides
            // of an axis.
            const glm::vec3 v = glm::cross(n, u);
            const glm::vec3 c = n * 0.5f;
            const int a = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
            const int d = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
            const int e = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
            const int f = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
            b.Quad(a, d, e, f);
        }
    return b.Make("Cube");
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<ProfilePoint> profile;
    AddCap(profile, 0.5f, 0.0f, -1.0f, false);
    profile.pop_back();  // the equator row comes again as the start of the upper half
    AddCap(profile, 0.5f, 0.0f, 1.0f, true);
    Lathe(b, profile);
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    std::vector<ProfilePoint> profile;
    // Both equator rows stay, at heights -0.5 and 0.5; the quads between them form the straight
    // wall.
    AddCap(profile, 0.5f, -0.5f, -1.0f, false);
    AddCap(profile, 0.5f, 0.5f, 1.0f, true);
    Lathe(b, profile);
    return b.Make("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    // Two rows with level normals make the wall. The discs bring their own rim vertices with
    // vertical normals, which keeps the edge sharp.
    Lathe(b, {{0.5f, -1.0f, {1.0f, 0.0f}}, {0.5f, 1.0f, {1.0f, 0.0f}}});
    FlatDisc(b, 0.5f, 1.0f, 1.0f);
    FlatDisc(b, 0.5f, -1.0f, -1.0f);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int Cells = 10;
    for (int z = 0; z <= Cells; ++z)
        for (int x = 0; x <= Cells; ++x)
            b.Add({static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, {0.0f, 1.0f, 0.0f},
                  {static_cast<float>(x) / Cells, static_cast<float>(z) / Cells});
    for (int z = 0; z < Cells; ++z)
        for (int x = 0; x < Cells; ++x) {
            // Rows hold 11 vertices for 10 cells: x = 3, z = 2 gives a = 25 and the quad 25, 36,
            // 37, 26, which faces up.
            const int a = z * (Cells + 1) + x;
            b.Quad(a, a + Cells + 1, a + Cells + 2, a + 1);
        }
    return b.Make("Plane");
}

}  // namespace

// Built on the first call; later calls return the same mesh, so an edit shows for all its users.
// The other shapes work alike.
std::shared_ptr<Mesh> PrimitiveMeshes::Box() {
    static const std::shared_ptr<Mesh> mesh = MakeBox();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
    static const std::shared_ptr<Mesh> mesh = MakeSphere();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Capsule() {
    static const std::shared_ptr<Mesh> mesh = MakeCapsule();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder() {
    static const std::shared_ptr<Mesh> mesh = MakeCylinder();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane() {
    static const std::shared_ptr<Mesh> mesh = MakePlane();
    return mesh;
}

}  // namespace Engine
