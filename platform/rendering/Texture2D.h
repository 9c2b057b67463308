#pragma once

#include <vector>

#include "platform/rendering/Texture.h"
#include "platform/ui/Rect.h"

namespace Engine {

// A plain texture whose pixels the game reads and writes. Writes change the readable copy only; Apply hands
// them to the device, so a material samples them from then on. The device derives the mip levels from the
// full-size pixels, so there is nothing to recalculate by hand.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    TextureFormat Format() const { return format; }
    int MipmapCount() const { return mipmapCount; }
    bool IsReadable() const { return readable; }

    // Pixel access throws std::out_of_range outside the texture and std::logic_error once the texture was
    // made unreadable by Apply.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& colour);
    // Row by row from the bottom; SetPixels needs exactly width × height colours (std::invalid_argument).
    std::vector<glm::vec4> GetPixels() const;
    void SetPixels(const std::vector<glm::vec4>& colours);

    void Apply(bool makeNoLongerReadable = false);

    // Copies a rectangle of the active render target into this texture at (destX, destY) (readable copy;
    // Apply to upload). Throws std::logic_error without an active render target and std::out_of_range when
    // the rectangle leaves the target or this texture.
    void ReadPixels(const Rect& source, int destX, int destY);

    glm::vec4 DevicePixel(int x, int y) const override;

private:
    std::size_t Index(int x, int y) const;
    void RequireReadable() const;
    glm::vec4 Stored(const glm::vec4& colour) const;

    TextureFormat format;
    int mipmapCount;
    bool readable = true;
    std::vector<glm::vec4> pixels;
    std::vector<glm::vec4> uploaded;
};

}  // namespace Engine
