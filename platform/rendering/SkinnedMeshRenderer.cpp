/*
 * Turns a mesh, its bones and its blend-shape weights into the matrices and world bounds that
 * drawing a deformed mesh needs. The setters for mesh, root bone and local bounds clear the cached
 * world bounds, which Bounds refills when asked. SkinMatrices pairs bones with the mesh's bind
 * poses by index, so SetBones must follow the order of the bind poses.
 */
#include "platform/rendering/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "platform/core/Transform.h"
#include "platform/rendering/Mesh.h"
#include "platform/text/Format.h"

namespace Engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> value) {
    sharedMesh = std::move(value);
    worldBounds.Clear();
    weights.assign(sharedMesh ? static_cast<std::size_t>(sharedMesh->BlendShapeCount()) : 0, 0.0f);
}

// A root bone destroyed and a new transform made at its address must not pass for it.
void SkinnedMeshRenderer::SetRootBone(Engine::Transform* value) {
    rootBone = value;
    worldBounds.Clear();
}

void SkinnedMeshRenderer::SetLocalBounds(const Engine::Bounds& value) {
    localBounds = value;
    worldBounds.Clear();
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Engine::Transform*> result;
    result.reserve(bones.size());
    for (const auto& b : bones) result.push_back(b.Get());
    return result;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Engine::Transform*>& value) {
    bones.assign(value.begin(), value.end());
}

std::size_t SkinnedMeshRenderer::WeightIndex(int index) const {
    int count = sharedMesh ? sharedMesh->BlendShapeCount() : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range(Format("skinned mesh renderer on '{0}' has no blend shape {1} (it has {2})",
                                       GameObject().Name(), index, count));
    // The mesh may have gained shapes since it was set.
    return static_cast<std::size_t>(index);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    std::size_t i = WeightIndex(index);
    return i < weights.size() ? weights[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    std::size_t i = WeightIndex(index);
    // Grows just far enough: with 2 weights stored, setting index 4 makes 5 and leaves 2 and 3 at
    // zero.
    if (i >= weights.size()) weights.resize(i + 1, 0.0f);
    weights[i] = weight;
}

std::vector<glm::mat4> SkinnedMeshRenderer::SkinMatrices() const {
    std::vector<glm::mat4> result;
    if (!sharedMesh) return result;
    const std::vector<glm::mat4>& bindPoses = sharedMesh->BindPoses();
    result.reserve(bindPoses.size());
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        // The result has one matrix per bind pose: bones beyond that count are ignored, and too
        // few leave the rest on the fallback.
        const Engine::Transform* bone = i < bones.size() ? bones[i].Get() : nullptr;
        result.push_back(bone ? bone->LocalToWorldMatrix() * bindPoses[i] : Transform().LocalToWorldMatrix());
    }
    return result;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (localBounds) return *localBounds;
    return sharedMesh ? sharedMesh->Bounds() : Engine::Bounds{};
}

Bounds SkinnedMeshRenderer::Bounds() const {
    // With a root bone, the local bounds are read as being in that bone's frame, so values for
    // SetLocalBounds must be measured there.
    const Engine::Transform& frame = rootBone ? *rootBone : Transform();
    // Set local bounds stand for the mesh's: the cache is cleared when they are set.
    const std::uint64_t stamp = !localBounds && sharedMesh ? sharedMesh->BoundsStamp() : 0;
    return worldBounds.Get(frame, stamp, [&] { return LocalBounds().Transformed(frame.LocalToWorldMatrix()); });
}

}  // namespace Engine
