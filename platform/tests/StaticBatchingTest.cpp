/*
 * Checks that static batching joins boxes into one mesh per material under a root, switches the
 * joined renderers off and returns how many it joined. Each test builds boxes with the Box helper,
 * runs Combine and looks the result up by child name. That name contains the material's name, so
 * materials must be named before combining.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/StaticBatchingUtility.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class StaticBatchingTest : public EngineTest {
protected:
    // Two material objects on the same shader, so separate batches show that grouping goes by
    // material and not by shader.
    std::shared_ptr<Material> red = std::make_shared<Material>(Shader::Find("Standard"));
    std::shared_ptr<Material> blue = std::make_shared<Material>(Shader::Find("Standard"));

    // The position is local to the parent; with a null parent it is the world position.
    MeshRenderer* Box(const char* name, Transform* parent, glm::vec3 at, std::shared_ptr<Material> material) {
        GameObject* go = GameObject::Create(name, parent);
        go->Transform().SetLocalPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Box());
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Gives null when the root has no batch for that material. The pointer does not own the mesh,
    // which must be kept alive by the batch's filter.
    static const Mesh* BatchMesh(const GameObject& root, const std::string& materialName) {
        const Transform* batch = root.Transform().Find("Combined Mesh (" + materialName + ")");
        return batch ? batch->GetComponent<MeshFilter>()->SharedMesh().get() : nullptr;
    }
};

TEST_F(StaticBatchingTest, JoinsOneMeshPerMaterialInTheRootsSpaceAndSwitchesTheSourcesOff) {
    red->SetName("Red");
    blue->SetName("Blue");
    GameObject* block = GameObject::Create("Block");
    // The root stands away from the origin so that vertices left in world space show: their centre
    // would be at x = 105 instead of 5.
    block->Transform().SetPosition({100.0f, 0.0f, 0.0f});
    MeshRenderer* a = Box("A", &block->Transform(), {0.0f, 0.0f, 0.0f}, red);
    MeshRenderer* b = Box("B", &block->Transform(), {10.0f, 0.0f, 0.0f}, red);
    MeshRenderer* c = Box("C", &block->Transform(), {0.0f, 0.0f, 10.0f}, blue);
    // Red like A and B, so joining it by mistake would make the red batch three boxes.
    MeshRenderer* off = Box("Off", &block->Transform(), {0.0f, 5.0f, 0.0f}, red);
    off->SetEnabled(false);

    // Counts the source renderers A, B and C, not the two batches they end up in.
    EXPECT_EQ(3, StaticBatchingUtility::Combine(*block));

    const Mesh* reds = BatchMesh(*block, "Red");
    ASSERT_NE(reds, nullptr);
    const int boxVertices = PrimitiveMeshes::Box()->VertexCount();
    EXPECT_EQ(2 * boxVertices, reds->VertexCount()) << "the switched-off renderer is left out";
    EXPECT_EQ(2 * PrimitiveMeshes::Box()->Triangles().size(), reds->Triangles().size());
    // Boxes centred at 0 and 10 have their common centre at 5, which doubled gives 10.
    EXPECT_NEAR(10.0f, reds->Bounds().center.x * 2.0f, 1e-4f) << "in the root's space: boxes at 0 and 10";
    ASSERT_NE(BatchMesh(*block, "Blue"), nullptr);
    EXPECT_EQ(boxVertices, BatchMesh(*block, "Blue")->VertexCount());
    // A source left on would be drawn a second time on top of its batch.
    for (MeshRenderer* source : {a, b, c}) EXPECT_FALSE(source->IsEnabled());

    // The batches are now enabled renderers under the same root, so a second run has to recognise
    // and skip them.
    EXPECT_EQ(0, StaticBatchingUtility::Combine(*block)) << "batches are not batched again";
}

TEST_F(StaticBatchingTest, GivenObjectsAreBatchedOnceUnderTheRoot) {
    red->SetName("Red");
    GameObject* root = GameObject::Create("Root");
    // Street is not a child of Root: in this form the objects to join and the place for the batch
    // are given separately.
    GameObject* street = GameObject::Create("Street");
    Box("Lamp", &street->Transform(), {1.0f, 0.0f, 0.0f}, red);
    // Shares the material but is not among the given objects, so it must stay on.
    MeshRenderer* outside = Box("Elsewhere", nullptr, {0.0f, 0.0f, 0.0f}, red);
    // The street given together with its own lamp still counts the lamp once.
    EXPECT_EQ(1, StaticBatchingUtility::Combine({street, &street->Transform().GetChild(0)->GameObject()}, *root));
    // The mesh is checked as well as the count, since a lamp joined twice would double its
    // vertices.
    EXPECT_EQ(PrimitiveMeshes::Box()->VertexCount(), BatchMesh(*root, "Red")->VertexCount());
    EXPECT_TRUE(outside->IsEnabled());
}

}  // namespace
}  // namespace Engine
