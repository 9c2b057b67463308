#pragma once

#include <memory>
#include <vector>

#include "platform/rendering/Texture.h"

namespace Engine {

// A texture that passes draw into. Its pixels live on the device only; read them back with
// Texture2D::ReadPixels while it is the active target. Releasing it frees the device memory: the contents
// are lost and it is created again (cleared) on next use.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::Default);

    int DepthBits() const { return depthBits; }
    RenderTextureFormat Format() const { return format; }
    bool IsCreated() const { return created; }
    void Create();
    void Release();

    glm::vec4 DevicePixel(int x, int y) const override;
    // Stores a colour as the format keeps it; creates the texture first when needed.
    void WritePixel(int x, int y, const glm::vec4& colour);
    void Clear(const glm::vec4& colour);

    // A render texture from the world's pool of temporaries: one released earlier with the same size, depth
    // and format when there is one (its contents are whatever was last drawn), a new one otherwise.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Hands a temporary back to the pool. Throws std::invalid_argument for one that is not a handed-out
    // temporary (never taken from the pool, or released already).
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // The target that passes draw into and ReadPixels reads from; null is the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    glm::vec4 Stored(const glm::vec4& colour) const;

    int depthBits;
    RenderTextureFormat format;
    bool created = false;
    std::vector<glm::vec4> pixels;
};

}  // namespace Engine
