#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/WorldModule.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Frustum.h"
#include "platform/rendering/Renderer.h"

namespace Engine {

class World;

// The enabled cameras and renderers of a world. At the end of each frame it decides which renderers any
// camera sees (world bounds inside the camera's frustum, layer in its culling mask) and tells those whose
// visibility changed.
class RenderingSystem final : public WorldModule {
public:
    // After the other end-of-frame work, so that the poses of the frame are final.
    static constexpr int VisibilityPriority = 500;

    explicit RenderingSystem(World& world);

    int Priority() const override { return VisibilityPriority; }
    void EndOfFrame(float deltaTime) override;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    // Enabled cameras on active objects, in the order they were enabled.
    std::vector<Camera*> Cameras() const;
    std::vector<Renderer*> Renderers() const;

private:
    void Unlist(std::size_t place);

    // In the order they were enabled, with holes (null) where renderers were removed since the last closing.
    std::vector<Ref<Renderer>> renderers;
    // Where each renderer added and not removed since stands in the list. A renderer destroyed without being
    // removed may stay here until the holes are closed: its address coming back for a new one only leaves a hole.
    std::unordered_map<const Renderer*, std::size_t> places;
    std::size_t holes = 0;
    std::vector<Ref<Camera>> cameras;

    // What the last end of frame worked with, kept for the room the lists have grown.
    struct View {
        int cullingMask;
        Frustum frustum;
    };
    struct Decision {
        Renderer* renderer;
        bool visible;
    };
    std::vector<View> views;
    std::vector<Decision> decisions;
};

}  // namespace Engine
