/*
 * Joins meshes in two stages: Combine first gathers the geometry of the suitable renderers into
 * batches, then emits each batch as a child of the root and switches the gathered renderers off.
 * Batchable decides who takes part, Append brings vertices into the root's frame, and Emit makes
 * the new object. A second run skips earlier batches by their name and the replaced renderers
 * because they are disabled.
 */
#include "platform/rendering/StaticBatchingUtility.h"

#include <map>
#include <set>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"

namespace Engine {

namespace {

// Also the mark by which IsBatch knows a batch, so an object whose own name starts like this is
// left out.
constexpr const char* BatchPrefix = "Combined Mesh (";

struct Batch {
    std::shared_ptr<Material> material;
    int layer = 0;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    bool withNormals = true;
    bool withUv = true;
};

bool IsBatch(const GameObject& object) { return object.Name().rfind(BatchPrefix, 0) == 0; }

// Sets filter even when the answer is no; it may then be null, so callers should use it only after
// a true result.
bool Batchable(const MeshRenderer& renderer, const MeshFilter*& filter) {
    filter = renderer.GameObject().GetComponent<MeshFilter>();
    return renderer.IsEnabled() && renderer.GameObject().ActiveInHierarchy() && !IsBatch(renderer.GameObject()) &&
           filter && filter->SharedMesh() && filter->SharedMesh()->IsReadable() &&
           renderer.SharedMaterials().size() == 1 && renderer.SharedMaterials().front();
}

void Append(Batch& batch, const Mesh& mesh, const glm::mat4& toRoot) {
    // Indices count from the mesh's own first vertex, so they are shifted past those already
    // present: after 24 vertices, index 3 becomes 27.
    const int first = static_cast<int>(batch.vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale;
    // normalising below restores unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    // A stream that one member lacks is dropped for the whole batch rather than filled with guesses.
    batch.withNormals = batch.withNormals && !mesh.Normals().empty();
    batch.withUv = batch.withUv && !mesh.Uv().empty();
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        batch.vertices.push_back(glm::vec3(toRoot * glm::vec4(mesh.Vertices()[i], 1.0f)));
        if (batch.withNormals) batch.normals.push_back(glm::normalize(normalMatrix * mesh.Normals()[i]));
        if (batch.withUv) batch.uv.push_back(mesh.Uv()[i]);
    }
    for (int index : mesh.Triangles()) batch.triangles.push_back(first + index);
}

void Emit(Batch& batch, GameObject& root) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::string(BatchPrefix) + batch.material->Name() + ")");
    mesh->SetVertices(std::move(batch.vertices));
    // Normals gathered before a member without them came along are left unused here, since they
    // would cover just part of the vertices.
    if (batch.withNormals) mesh->SetNormals(std::move(batch.normals));
    if (batch.withUv) mesh->SetUv(std::move(batch.uv));
    mesh->SetTriangles(std::move(batch.triangles));
    GameObject* holder = GameObject::Create(mesh->Name(), &root.Transform());
    holder->SetLayer(batch.layer);
    holder->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    holder->AddComponent<MeshRenderer>()->SetSharedMaterial(batch.material);
}

}  // namespace

int StaticBatchingUtility::Combine(GameObject& root) { return Combine({&root}, root); }

int StaticBatchingUtility::Combine(const std::vector<GameObject*>& objects, GameObject& root) {
    const glm::mat4 worldToRoot = root.Transform().WorldToLocalMatrix();
    // Keyed by the material's address, which the shared pointer in the batch keeps alive; the
    // order of the new children can therefore differ between runs.
    std::map<std::tuple<const Material*, int>, Batch> batches;
    std::vector<MeshRenderer*> batched;
    std::set<const MeshRenderer*> seen;  // an object given together with one of its parents comes once
    for (GameObject* object : objects) {
        if (!object) continue;
        for (MeshRenderer* renderer : object->GetComponentsInChildren<MeshRenderer>()) {
            const MeshFilter* filter = nullptr;
            if (!Batchable(*renderer, filter) || !seen.insert(renderer).second) continue;
            const std::shared_ptr<Material>& material = renderer->SharedMaterials().front();
            Batch& batch = batches[{material.get(), renderer->GameObject().Layer()}];
            batch.material = material;
            batch.layer = renderer->GameObject().Layer();
            Append(batch, *filter->SharedMesh(), worldToRoot * renderer->Transform().LocalToWorldMatrix());
            batched.push_back(renderer);
        }
    }
    // New children are made after the search is over, so the walk above does not meet them.
    for (auto& [key, batch] : batches) Emit(batch, root);
    for (MeshRenderer* renderer : batched) renderer->SetEnabled(false);
    return static_cast<int>(batched.size());
}

}  // namespace Engine
