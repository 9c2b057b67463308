#pragma once

#include "platform/rendering/Renderer.h"

namespace Engine {

// Draws the mesh of the object's MeshFilter. Without a filter or mesh its bounds are an empty box at the
// object's position.
class MeshRenderer final : public Renderer {
public:
    Engine::Bounds Bounds() const override;
};

}  // namespace Engine
