#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

// Encodes textures into image files.
class ImageConversion {
public:
    // An 8-bit RGBA PNG of the texture's readable pixels, top row first as image files store them. Throws
    // std::logic_error for an unreadable texture.
    static std::vector<std::uint8_t> EncodeToPng(const Texture2D& texture);
};

}  // namespace Engine
