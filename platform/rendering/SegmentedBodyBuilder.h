#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Material;
class Mesh;
class SkinnedMeshRenderer;
class Transform;

// A graybox body made of boxes, each carried rigidly by one bone, as a single skinned mesh: the bones move,
// the boxes follow. Parts are given in their bone's frame and bound in the pose the bones hold when the mesh
// is built, so build it with the skeleton at rest.
class SegmentedBodyBuilder {
public:
    // `owner` is the object that will hold the renderer; the mesh is made in its frame.
    explicit SegmentedBodyBuilder(Transform& owner) : owner(owner) {}

    // A box of the size centred at `centre` (in the bone's frame), tinted by the vertex colour.
    void AddBox(Transform& bone, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour);
    // A box from the bone's origin to `end` (in the bone's frame), `thickness` square across it.
    void AddLimb(Transform& bone, const glm::vec3& end, float thickness, const glm::vec4& colour);

    int PartCount() const { return static_cast<int>(parts.size()); }
    std::shared_ptr<Mesh> BuildMesh() const;
    // A skinned renderer on the owner with the built mesh, the bones of the parts and the material. Its bounds
    // sit on `rootBone` and reach as far as any vertex can get from it when the joints between them turn
    // (the lengths along the bone chain plus the vertex's distance from its bone), so they hold in any pose.
    SkinnedMeshRenderer& Attach(std::shared_ptr<Material> material, Transform& rootBone) const;

private:
    struct Part {
        int bone;
        glm::mat4 shape;  // the unit cube to the part's box, in the bone's frame
        glm::vec4 colour;
    };
    int BoneIndex(Transform& bone);
    float Reach(const Mesh& mesh, const Transform& rootBone) const;

    Transform& owner;
    std::vector<Transform*> bones;
    std::vector<Part> parts;
};

}  // namespace Engine
