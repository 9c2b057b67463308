#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/desktop/GlMeshCache.h"

namespace Engine {

class Renderer;

// Tells the shadow casters that hold still from those that move, frame by frame, and fingerprints the still ones,
// so that the shadow map can keep their depths for as long as neither they nor the light's view change: most of
// the city stands still, and drawing it into the map each frame cost more than the rest of the shadow together.
class CasterMotion {
public:
    // Frames a caster that moved must hold its place before it counts as still again: things moved by the fixed
    // physics steps keep still through the frames that run none, and would otherwise join and leave the still
    // layer (each time redrawing it) frame after frame.
    static constexpr int HoldFrames = 10;

    // Starts the sorting of a frame's casters; the last frame's are what stillness is judged against.
    void BeginFrame();
    // Whether the caster stands still: not posed by bones, and where it has been for HoldFrames frames, or new to
    // the map (one that then moves turns out to in its next frame). A still one joins the fingerprint.
    bool IsStill(const Renderer* caster, const GlMeshCache::Buffers& mesh, const glm::mat4& model, bool posed);
    // Of this frame's still casters so far: which they are, their meshes and places, whatever the order they come
    // in (the renderer sorts them by distance to the camera, which changes as it moves).
    std::uint64_t StillFingerprint() const { return fingerprint; }

private:
    static void Mix(std::uint64_t& hash, const void* bytes, std::size_t size);

    struct Placement {
        glm::mat4 model;
        // Frames it has been at this place, up to HoldFrames.
        int held;
    };
    std::unordered_map<const Renderer*, Placement> placed;
    std::unordered_map<const Renderer*, Placement> placedBefore;
    std::uint64_t fingerprint = 0;
};

}  // namespace Engine
