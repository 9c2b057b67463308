/*
 * Checks how a deformable piece moves its vertices, how it totals its damage and which piece of a
 * hierarchy answers a collision. Pieces are built over one shared strip of four vertices, dented
 * directly through DeformAt or by a collision passed to OnCollisionEnter, and then read back
 * through their MeshFilter. Because the pieces of a test start from the same mesh, the expected
 * values hold only if a dent lands in a mesh of the piece's own.
 */
#include <memory>

#include "platform/kits/deformation/MeshDeformation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// A strip of vertices one metre apart along x, so that a dent's reach and fall-off can be read per vertex.
std::shared_ptr<Mesh> StripMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    return mesh;
}

class MeshDeformationTest : public EngineTest {
protected:
    MeshDeformation& MakePiece(const char* name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
        auto* piece = object->AddComponent<MeshDeformation>();
        // From a hit at the origin a reach of 1.5 m takes in the vertices at 0 and 1 m and leaves
        // out those at 2 and 3 m.
        piece->radius = 1.5f;
        piece->forceToDent = 0.1f;
        piece->hardness = 0.0f;
        return *piece;
    }
    // Goes through the MeshFilter on each call, since after a dent the filter holds a different
    // mesh from the shared one.
    const std::vector<glm::vec3>& Shown(const MeshDeformation& piece) {
        return piece.GetComponent<MeshFilter>()->SharedMesh()->Vertices();
    }

    std::shared_ptr<Mesh> shared = StripMesh();
};

TEST_F(MeshDeformationTest, DentFadesWithDistanceKeepsBoundsAndLeavesSharedMeshWhole) {
    MeshDeformation& piece = MakePiece("Door");
    int raised = 0;
    piece.AfterDeformation.Add([&](MeshDeformation& dented) {
        EXPECT_EQ(&dented, &piece);
        ++raised;
    });
    EXPECT_FLOAT_EQ(0.0f, piece.StructuralDamage());

    // A force of 10 times forceToDent 0.1 gives a 1 m dent at the point. It fades linearly over
    // the reach, so the vertex 1 m away moves 1 - 1/1.5 = 1/3 m.
    piece.DeformAt({0, 0, 0}, {0, -10, 0});

    const std::vector<glm::vec3>& vertices = Shown(piece);
    EXPECT_NEAR(-1.0f, vertices[0].y, 1e-5f);
    EXPECT_NEAR(-1.0f / 3.0f, vertices[1].y, 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, vertices[2].y);  // beyond the reach
    EXPECT_NEAR(-1.0f, piece.GetComponent<MeshFilter>()->SharedMesh()->Bounds().Min().y, 1e-5f);
    // Damage is the mean distance moved over the four vertices, the untouched ones included.
    EXPECT_NEAR((1.0f + 1.0f / 3.0f) / 4.0f, piece.StructuralDamage(), 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, shared->Vertices()[0].y);
    EXPECT_EQ(1, raised);
}

TEST_F(MeshDeformationTest, HardnessAndAxisScaleShrinkTheDent) {
    struct Case {
        float hardness;
        glm::vec3 scale;
        glm::vec3 expected;
    };
    // The force (10, -10, 0) would dent by (1, -1, 0). Hardness 0.75 leaves a quarter of that and
    // hardness 1 nothing, while the scale works on each axis by itself.
    for (const Case& c : {Case{1.0f, glm::vec3(1.0f), glm::vec3(0.0f)},
                          Case{0.75f, glm::vec3(1.0f), glm::vec3(0.25f, -0.25f, 0.0f)},
                          Case{0.0f, glm::vec3(0.5f, 0.0f, 1.0f), glm::vec3(0.5f, 0.0f, 0.0f)}}) {
        MeshDeformation& piece = MakePiece("Hood");
        piece.hardness = c.hardness;
        piece.deformationScale = c.scale;
        piece.DeformAt({0, 0, 0}, {10, -10, 0});
        glm::vec3 moved = Shown(piece)[0];
        EXPECT_NEAR(c.expected.x, moved.x, 1e-5f) << c.hardness;
        EXPECT_NEAR(c.expected.y, moved.y, 1e-5f) << c.hardness;
    }
}

TEST_F(MeshDeformationTest, ContactsGoToTheTopmostPieceUnlessOneOverrides) {
    MeshDeformation& body = MakePiece("Body");
    MeshDeformation& door = MakePiece("Door", &body.Transform());
    auto* doorCollider = door.GameObject().AddComponent<BoxCollider>();
    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<BoxCollider>();

    Collision hit;
    hit.collider = wallCollider;
    hit.gameObject = wall;
    hit.relativeVelocity = {0, -5, 0};
    hit.contacts.push_back({{0, 0, 0}, {0, -1, 0}, doorCollider, wallCollider, 0.0f});
    // Both pieces get the same hit on the door's collider, yet only the body, at the top of the
    // hierarchy, takes the damage.
    door.OnCollisionEnter(hit);
    body.OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(0.0f, door.StructuralDamage());
    EXPECT_GT(body.StructuralDamage(), 0.0f);

    door.masterOverride = true;
    door.OnCollisionEnter(hit);
    body.OnCollisionEnter(hit);
    EXPECT_GT(door.StructuralDamage(), 0.0f);
    // The body's average counts itself and the door below it with equal weight.
    EXPECT_NEAR((body.StructuralDamage() + door.StructuralDamage()) / 2.0f, body.AverageStructuralDamage(), 1e-6f);

    // The same hit reported at two points dents about as deep as at one, not twice as deep (the second half
    // meets vertices the first half has already moved off the point).
    MeshDeformation& once = MakePiece("Once");
    MeshDeformation& twice = MakePiece("Twice");
    for (MeshDeformation* piece : {&once, &twice}) {
        // Neither piece has a parent, so each is its own topmost piece, and the contact has to
        // name its own collider instead of the door's.
        auto* own = piece->GameObject().AddComponent<BoxCollider>();
        Collision single = hit;
        single.contacts = {{{0, 0, 0}, {0, -1, 0}, own, wallCollider, 0.0f}};
        if (piece == &twice) single.contacts.push_back(single.contacts[0]);
        piece->OnCollisionEnter(single);
    }
    EXPECT_GT(once.StructuralDamage(), 0.0f);
    EXPECT_LE(twice.StructuralDamage(), once.StructuralDamage());
    // The lower bound catches a force that is split between the contacts but applied for only one
    // of them.
    EXPECT_GT(twice.StructuralDamage(), 0.8f * once.StructuralDamage());

    hit.relativeVelocity = {0, -0.5f, 0};  // resting contact
    float before = door.StructuralDamage();
    door.OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(before, door.StructuralDamage());
}

}  // namespace
}  // namespace Engine
