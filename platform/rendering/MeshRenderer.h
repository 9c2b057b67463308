#pragma once

#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/WorldBoundsCache.h"

namespace Engine {

// Draws the mesh of the object's MeshFilter. Without a filter or mesh its bounds are an empty box at the
// object's position.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    // The copy finds its own object's filter.
    MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

    Engine::Bounds Bounds() const override;

private:
    // Culling asks every renderer for its bounds every frame: the filter is looked up again only once it is gone.
    mutable Ref<MeshFilter> filter;
    WorldBoundsCache worldBounds;
};

}  // namespace Engine
