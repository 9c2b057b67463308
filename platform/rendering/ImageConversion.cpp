#include "platform/rendering/ImageConversion.h"

#include <cmath>
#include <stdexcept>

#include "platform/rendering/Texture2D.h"

// The encoder is compiled into this file alone and kept private to it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::uint8_t Channel(float value) {
    float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> ImageConversion::EncodeToPng(const Texture2D& texture) {
    const auto pixels = texture.GetPixels();
    const int w = texture.Width();
    const int h = texture.Height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec4& c = pixels[static_cast<std::size_t>(y) * w + x];
            std::size_t o = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            rgba[o] = Channel(c.x);
            rgba[o + 1] = Channel(c.y);
            rgba[o + 2] = Channel(c.z);
            rgba[o + 3] = Channel(c.w);
        }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, w, h, 4, rgba.data(), w * 4))
        throw std::runtime_error("PNG encoding failed");
    return png;
}

}  // namespace Engine
