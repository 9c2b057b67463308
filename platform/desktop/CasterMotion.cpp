/*
 * Compares each caster's matrix with the one stored a frame earlier and counts the frames it
 * stayed equal. BeginFrame must run before a frame's IsStill calls, as it turns the current table
 * into the reference.
 */
#include "platform/desktop/CasterMotion.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
}  // namespace

void CasterMotion::BeginFrame() {
    placedBefore.swap(placed);
    placed.clear();
    fingerprint = 0;
}

bool CasterMotion::IsStill(const Renderer* caster, const GlMeshCache::Buffers& mesh, const glm::mat4& model,
                           bool posed) {
    const auto before = placedBefore.find(caster);
    int held = HoldFrames;
    // A move sets held to 0: after a move in frame 1, unchanged frames 2 to 10 give 1 to 9, and
    // frame 11 gives 10, still again. A caster missing for one frame counts as new.
    if (before != placedBefore.end())
        held = before->second.model == model ? std::min(before->second.held + 1, HoldFrames) : 0;
    placed[caster] = {model, held};
    if (posed || held < HoldFrames) return false;
    std::uint64_t hash = FnvOffset;
    Mix(hash, &caster, sizeof caster);
    Mix(hash, &mesh.vertexArray, sizeof mesh.vertexArray);
    Mix(hash, &mesh.indexCount, sizeof mesh.indexCount);
    Mix(hash, &model, sizeof model);
    // Summed, so that the order of the casters does not count.
    fingerprint += hash;
    return true;
}

void CasterMotion::Mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ byte[i]) * FnvPrime;
}

}  // namespace Engine
