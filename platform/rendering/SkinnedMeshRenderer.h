#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/WorldBoundsCache.h"

namespace Engine {

class Mesh;

// Draws a mesh deformed by a skeleton of bone transforms and by blend shapes: each vertex follows the bones
// its weights name (see MeshSkinning), so whatever moves the bones (an animator, ragdoll bodies) moves the
// mesh. Its bounds are the local bounds (the mesh's until set) carried by the root bone, or by its own
// transform without one.
class SkinnedMeshRenderer final : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
    // Blend-shape weights start at zero for each new mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> value);

    // Bones that were destroyed read as null.
    std::vector<Engine::Transform*> Bones() const;
    void SetBones(const std::vector<Engine::Transform*>& value);
    Engine::Transform* RootBone() const { return rootBone.Get(); }
    void SetRootBone(Engine::Transform* value);

    // Weights by blend-shape index of the shared mesh, usually 0 to 100. Throws std::out_of_range for an index
    // the mesh lacks.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // Per bind pose of the mesh: its bone's world matrix times the bind pose. A missing or destroyed bone
    // gets the renderer's own world matrix, so its vertices stay where the mesh was bound.
    std::vector<glm::mat4> SkinMatrices() const;

    Engine::Bounds LocalBounds() const;
    void SetLocalBounds(const Engine::Bounds& value);
    Engine::Bounds Bounds() const override;

private:
    std::size_t WeightIndex(int index) const;

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Engine::Transform>> bones;
    Ref<Engine::Transform> rootBone;
    std::vector<float> weights;
    std::optional<Engine::Bounds> localBounds;
    WorldBoundsCache worldBounds;
};

}  // namespace Engine
