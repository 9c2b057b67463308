#pragma once

#include <memory>

namespace Engine {

class Material;
class RenderTexture;
class Texture;

// Full-target draws, computed on the CPU.
class Graphics {
public:
    // Draws the source over the whole destination through one pass of the material (the engine's plain copy
    // when none is given): the material's "_MainTex" becomes the source, each destination pixel gets the pass
    // result at its centre, and the destination becomes the active render target. Throws
    // std::invalid_argument without a destination or when it is the source, and std::out_of_range for a
    // pass the shader lacks.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     Material* material = nullptr, int pass = 0);
};

}  // namespace Engine
