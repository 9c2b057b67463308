/*
 * Turns a texture coordinate into a colour: Sample finds the neighbouring pixels, Fetch wraps
 * their indices into range, and the subclass's DevicePixel supplies the values. The wrapping lets
 * coordinates outside 0 to 1 still land on real pixels.
 */
#include "platform/rendering/Texture.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

Texture::Texture(int width, int height) : width(width), height(height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(Format("texture size must be positive, got {0}x{1}", width, height));
}

glm::vec4 Texture::Quantize8(const glm::vec4& colour) {
    // 0.25 becomes 63.75, rounds to 64 and comes back as about 0.251.
    return glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

int Texture::WrapIndex(int i, int size) const {
    switch (wrapMode) {
        case TextureWrapMode::Clamp:
            return i < 0 ? 0 : (i >= size ? size - 1 : i);
        case TextureWrapMode::Mirror: {
            int period = 2 * size;
            // Adding the period makes the remainder of a negative index positive. With size 4 the
            // period is 8: 5 gives 2, and -1 gives 7 and then 0.
            int m = ((i % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat:
        default:
            return ((i % size) + size) % size;
    }
}

glm::vec4 Texture::Fetch(int x, int y) const { return DevicePixel(WrapIndex(x, width), WrapIndex(y, height)); }

glm::vec4 Texture::Sample(glm::vec2 uv) const {
    // Pixel centres lie at half steps, so at width 4 a u of 0.5 gives 1.5, an even blend of pixels
    // 1 and 2.
    float fx = uv.x * static_cast<float>(width) - 0.5f;
    float fy = uv.y * static_cast<float>(height) - 0.5f;
    if (filterMode == FilterMode::Point)
        return Fetch(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    glm::vec4 bottom = glm::mix(Fetch(x0, y0), Fetch(x0 + 1, y0), tx);
    glm::vec4 top = glm::mix(Fetch(x0, y0 + 1), Fetch(x0 + 1, y0 + 1), tx);
    return glm::mix(bottom, top, ty);
}

}  // namespace Engine
