#pragma once

#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/rendering/Bounds.h"

namespace Engine {

// A renderer's world bounds as last computed, kept with what they were computed from: the transform that
// carries them, its pose version and the bounds stamp of the mesh (Mesh::BoundsStamp, 0 without a mesh).
// Culling asks every renderer for its bounds every frame, and most renderers of a city stand still. A copy
// starts empty: it belongs to a renderer on another transform.
class WorldBoundsCache {
public:
    WorldBoundsCache() = default;
    WorldBoundsCache(const WorldBoundsCache&) {}
    WorldBoundsCache& operator=(const WorldBoundsCache&) {
        frame = nullptr;
        return *this;
    }

    // The cached bounds while the frame, its pose and the mesh stamp are those they were computed for; else
    // `compute()`, kept for next time.
    template <class Compute>
    const Bounds& Get(const Transform& carrier, std::uint64_t meshStamp, Compute&& compute) const {
        const std::uint64_t version = carrier.PoseVersion();
        if (frame != &carrier || poseVersion != version || stamp != meshStamp) {
            bounds = compute();
            frame = &carrier;
            poseVersion = version;
            stamp = meshStamp;
        }
        return bounds;
    }

    // Whatever the key says, the next Get computes (the carrier may have been replaced by a new transform at
    // the same address).
    void Clear() { frame = nullptr; }

private:
    mutable const Transform* frame = nullptr;
    mutable std::uint64_t poseVersion = 0;
    mutable std::uint64_t stamp = 0;
    mutable Bounds bounds;
};

}  // namespace Engine
