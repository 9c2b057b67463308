/*
 * Builds one skinned mesh out of scaled cubes, each carried by a single bone. AddBox and AddLimb
 * record parts in the space of their bone; Attach turns them into a mesh in the owner's space,
 * measures its reach and adds a renderer to the owner's object. The pose the bones have when
 * Attach runs becomes the bind pose, so they must be in place by then. The order of the bone list
 * ties together the parts, vertex weights, bind poses and the renderer's bones.
 */
#include "platform/rendering/SegmentedBodyBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace Engine {

// Gives the bone's place in the list, adding it at the end when it is new, so places handed out
// earlier stay valid.
int SegmentedBodyBuilder::BoneIndex(Transform& bone) {
    auto found = std::find(bones.begin(), bones.end(), &bone);
    if (found == bones.end()) found = bones.insert(bones.end(), &bone);
    return static_cast<int>(found - bones.begin());
}

void SegmentedBodyBuilder::AddBox(Transform& bone, const glm::vec3& centre, const glm::vec3& size,
                                  const glm::vec4& colour) {
    parts.push_back({BoneIndex(bone), glm::scale(glm::translate(glm::mat4(1.0f), centre), size), colour});
}

void SegmentedBodyBuilder::AddLimb(Transform& bone, const glm::vec3& end, float thickness, const glm::vec4& colour) {
    const float length = glm::length(end);
    // A zero end has no direction; up stands in for it rather than dividing by zero.
    const glm::vec3 along = length > 0.0f ? end / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 turn = glm::mat4_cast(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), along));
    // Applied from the right: scale along Y, turn Y onto the limb, then move the centre halfway to
    // the end.
    const glm::mat4 shape = glm::translate(glm::mat4(1.0f), end * 0.5f) * turn *
                            glm::scale(glm::mat4(1.0f), {thickness, length, thickness});
    parts.push_back({BoneIndex(bone), shape, colour});
}

std::shared_ptr<Mesh> SegmentedBodyBuilder::BuildMesh() const {
    const Mesh& cube = *PrimitiveMeshes::Box();
    const glm::mat4 worldToOwner = owner.WorldToLocalMatrix();
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec4> colours;
    std::vector<Mesh::BoneWeight> weights;
    std::vector<int> triangles;
    for (const Part& part : parts) {
        const glm::mat4 toOwner = worldToOwner * bones[static_cast<std::size_t>(part.bone)]->LocalToWorldMatrix() * part.shape;
        // Parts may be scaled unevenly, so normals need the inverse transpose to stay
        // perpendicular to their faces.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toOwner)));
        const int first = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < cube.Vertices().size(); ++i) {
            vertices.emplace_back(toOwner * glm::vec4(cube.Vertices()[i], 1.0f));
            normals.push_back(glm::normalize(normalMatrix * cube.Normals()[i]));
            colours.push_back(part.colour);
            weights.push_back({{part.bone, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
        }
        // The cube's indices count from its own first vertex, so they are shifted past the
        // vertices of earlier parts.
        for (int index : cube.Triangles()) triangles.push_back(first + index);
    }
    std::vector<glm::mat4> bindPoses;
    bindPoses.reserve(bones.size());
    // Takes a vertex from owner space to bone space in the present pose. While the bone has not
    // moved, its own matrix undoes this and the vertex stays where it was built.
    for (const Transform* bone : bones) bindPoses.push_back(bone->WorldToLocalMatrix() * owner.LocalToWorldMatrix());

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Segmented body");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colours));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBindPoses(std::move(bindPoses));
    return mesh;
}

// Limits how far a vertex can get from the root bone as joints turn, while link lengths stay the
// same. Links of 0.5 and 0.4 and a vertex 0.3 from its bone give 1.2, the distance with the limb
// held straight. The mesh must come from this builder, since its bone indices are looked up in the
// bone list.
float SegmentedBodyBuilder::Reach(const Mesh& mesh, const Transform& rootBone) const {
    // Per bone: the length of the chain of bone links from the root bone to it.
    std::vector<float> chain;
    for (const Transform* bone : bones) {
        float length = 0.0f;
        const Transform* link = bone;
        while (link != &rootBone && link->Parent()) {
            length += glm::distance(link->Position(), link->Parent()->Position());
            link = link->Parent();
        }
        // A bone outside the root bone's hierarchy is counted from the root bone straight.
        if (link != &rootBone) length = glm::distance(bone->Position(), rootBone.Position());
        chain.push_back(length);
    }
    const glm::mat4 ownerToWorld = owner.LocalToWorldMatrix();
    float reach = 0.0f;
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        const int bone = mesh.BoneWeights()[i].boneIndex[0];
        const glm::vec3 world(ownerToWorld * glm::vec4(mesh.Vertices()[i], 1.0f));
        const Transform& carrier = *bones[static_cast<std::size_t>(bone)];
        reach = std::max(reach, chain[static_cast<std::size_t>(bone)] + glm::distance(world, carrier.Position()));
    }
    return reach;
}

SkinnedMeshRenderer& SegmentedBodyBuilder::Attach(std::shared_ptr<Material> material, Transform& rootBone) const {
    std::shared_ptr<Mesh> mesh = BuildMesh();
    // Measured before the mesh is moved into the renderer below.
    const float reach = Reach(*mesh, rootBone);

    auto* renderer = owner.GameObject().AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(std::move(mesh));
    renderer->SetBones(bones);
    renderer->SetRootBone(&rootBone);
    renderer->SetLocalBounds({glm::vec3(0.0f), glm::vec3(reach)});
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

}  // namespace Engine
