/*
 * Poses a two-bone arm and checks where the vertices of a skinned mesh end up in the world. One
 * test binds a handful of vertices by hand; the other lets SegmentedBodyBuilder make the mesh,
 * weights and bind poses. Both take the skin matrices from the renderer, run the shared mesh
 * through MeshSkinning and compare the result with positions worked out from the geometry. Bind
 * poses belong to the straight arm set up by the fixture, so a mesh must be bound before any bone
 * is turned.
 */
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshSkinning.h"
#include "platform/rendering/SegmentedBodyBuilder.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// The expected value comes first. Axes are checked one by one, so a failure shows which one is
// off; 1e-4 leaves room for rounding in the matrix products.
void ExpectNear(const glm::vec3& expected, const glm::vec3& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}

// The matrices are computed anew on each call, so the result shows the bones as they stand now and
// goes stale once one moves. The renderer's own matrix is passed along for weight that no usable
// bone carries.
std::vector<glm::vec3> Posed(const SkinnedMeshRenderer& renderer) {
    const std::vector<glm::mat4> skin = renderer.SkinMatrices();
    return MeshSkinning::SkinnedVertices(*renderer.SharedMesh(), skin, renderer.Transform().LocalToWorldMatrix());
}

// An arm along +X: the shoulder at the origin, the elbow 1 m out; the skin's own object stands elsewhere, so
// that a bind pose that forgot the renderer's frame shows.
class SkinningTest : public EngineTest {
protected:
    SkinningTest() {
        shoulder = GameObject::Create("Shoulder");
        // The elbow is a child of the shoulder, so moving the shoulder carries both bones. The
        // skin object is outside that chain and moves on its own.
        elbow = GameObject::Create("Elbow", &shoulder->Transform());
        elbow->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        skinObject = GameObject::Create("Skin");
        skinObject->Transform().SetPosition({0.0f, 5.0f, 0.0f});
    }

    GameObject* shoulder;
    // The first test destroys this object, after which the pointer must not be used.
    GameObject* elbow;
    GameObject* skinObject;
};

TEST_F(SkinningTest, VerticesFollowTheirBonesByWeight) {
    struct Case {
        const char* what;
        glm::vec3 world;  // where the vertex is bound
        Mesh::BoneWeight weight;
        // Worked for "half on each": bound at (1.5, 0, 0), the shoulder's half stays there, the
        // elbow's half swings to (1, 0.5, 0), and the mean is (1.25, 0.25, 0).
        glm::vec3 afterElbowTurns;
    };
    // The elbow turns 90 degrees about Z, so what hangs on it swings from +X to +Y around the elbow.
    const Case cases[] = {
        {"on the shoulder", {0.5f, 0.0f, 0.0f}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, {0.5f, 0.0f, 0.0f}},
        {"on the elbow", {2.0f, 0.0f, 0.0f}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {1.0f, 1.0f, 0.0f}},
        {"half on each", {1.5f, 0.0f, 0.0f}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {1.25f, 0.25f, 0.0f}},
        {"unweighted", {3.0f, 0.0f, 0.0f}, {}, {3.0f, 0.0f, 0.0f}},
        {"on a bone the mesh lacks", {4.0f, 0.0f, 0.0f}, {{7, 0, 0, 0}, {1, 0, 0, 0}}, {4.0f, 0.0f, 0.0f}},
    };
    // Mesh vertices are stored in the skin object's space. With that object at y = 5, the world
    // point (0.5, 0, 0) is stored as (0.5, -5, 0).
    const glm::mat4 toSkin = skinObject->Transform().WorldToLocalMatrix();
    std::vector<glm::vec3> vertices;
    std::vector<Mesh::BoneWeight> weights;
    for (const Case& c : cases) {
        vertices.emplace_back(toSkin * glm::vec4(c.world, 1.0f));
        weights.push_back(c.weight);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetBoneWeights(weights);
    const glm::mat4 skinToWorld = skinObject->Transform().LocalToWorldMatrix();
    // A bind pose takes a vertex from mesh space to the world and on into the bone's space as it
    // stood when bound. The order must match SetBones below, since bone indices 0 and 1 select
    // from both lists.
    mesh->SetBindPoses({shoulder->Transform().WorldToLocalMatrix() * skinToWorld,
                        elbow->Transform().WorldToLocalMatrix() * skinToWorld});
    auto* renderer = skinObject->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({&shoulder->Transform(), &elbow->Transform()});

    // With no bone moved since binding, each vertex must come back to where it was bound,
    // including those with no weight or with bone index 7.
    std::vector<glm::vec3> posed = Posed(*renderer);
    for (std::size_t i = 0; i < std::size(cases); ++i) ExpectNear(cases[i].world, posed[i], cases[i].what);

    elbow->Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    posed = Posed(*renderer);
    for (std::size_t i = 0; i < std::size(cases); ++i) ExpectNear(cases[i].afterElbowTurns, posed[i], cases[i].what);

    // Whatever moves the bones carries the mesh, and the skin's own object does not.
    shoulder->Transform().SetPosition({0.0f, 0.0f, 10.0f});
    // The unweighted vertex is stored at (3, -5, 0), so an object at y = -5 puts it at y = -10.
    skinObject->Transform().SetPosition({0.0f, -5.0f, 0.0f});
    posed = Posed(*renderer);
    ExpectNear({1.0f, 1.0f, 10.0f}, posed[1], "on the elbow, the arm moved");
    ExpectNear({3.0f, -10.0f, 0.0f}, posed[3], "unweighted, with the skin's object");

    // The lost bone's weight is not handed to the remaining one: that would leave the vertex at
    // (1.5, 0, 10).
    DestroyImmediate(elbow);
    // Half with the shoulder, at (1.5, 0, 10); half with the skin's object, at (1.5, -10, 0).
    ExpectNear({1.5f, -5.0f, 5.0f}, Posed(*renderer)[2], "a destroyed bone leaves its share with the skin's object");
}

TEST_F(SkinningTest, SegmentedBodyPartsSitOnTheirBonesAndTheBoundsHoldAnyPose) {
    SegmentedBodyBuilder builder(skinObject->Transform());
    // The limb reaches from the shoulder to the elbow's local position, 1 m along X; a thickness
    // of 0.2 gives 0.1 to each side.
    builder.AddLimb(shoulder->Transform(), elbow->Transform().LocalPosition(), 0.2f, glm::vec4(1.0f));
    // Centre 0.25 and size 0.5 span 0 to 0.5 in the elbow's space, which is 1 to 1.5 in the world.
    builder.AddBox(elbow->Transform(), {0.25f, 0.0f, 0.0f}, {0.5f, 0.2f, 0.2f}, glm::vec4(0.5f));
    SkinnedMeshRenderer& renderer = builder.Attach(nullptr, shoulder->Transform());
    const Mesh& mesh = *renderer.SharedMesh();

    // These counts are asserted because the loop below indexes two-element arrays by bone and the
    // weights by vertex.
    ASSERT_EQ(2u, renderer.Bones().size());
    EXPECT_EQ(&shoulder->Transform(), renderer.RootBone());
    ASSERT_EQ(mesh.VertexCount(), static_cast<int>(mesh.BoneWeights().size()));
    const std::vector<glm::vec3> posed = Posed(renderer);
    // The extremes start inside out, so the first vertex of each part replaces them.
    glm::vec3 lo[2]{glm::vec3(1e9f), glm::vec3(1e9f)}, hi[2]{glm::vec3(-1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Mesh::BoneWeight& w = mesh.BoneWeights()[i];
        EXPECT_FLOAT_EQ(1.0f, w.weight[0]) << "each part is carried by one bone alone";
        const int part = w.boneIndex[0];
        lo[part] = glm::min(lo[part], posed[i]);
        hi[part] = glm::max(hi[part], posed[i]);
    }
    ExpectNear({0.0f, -0.1f, -0.1f}, lo[0], "the limb starts at its bone");
    ExpectNear({1.0f, 0.1f, 0.1f}, hi[0], "and ends at the next");
    ExpectNear({1.0f, -0.1f, -0.1f}, lo[1], "the box on the elbow");
    ExpectNear({1.5f, 0.1f, 0.1f}, hi[1], "the box on the elbow");

    // Folded up, the arm still lies inside the bounds the renderer reports.
    shoulder->Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    elbow->Transform().SetLocalRotation(glm::angleAxis(glm::radians(-60.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // The bounds are asked for after the bones have turned, and no tolerance is given, so they
    // must cover the new pose in full.
    const Bounds bounds = renderer.Bounds();
    for (const glm::vec3& p : Posed(renderer)) EXPECT_TRUE(bounds.Contains(p)) << p.x << " " << p.y << " " << p.z;
}

}  // namespace
}  // namespace Engine
