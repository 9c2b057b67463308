/*
 * Keeps two copies of a texture's pixels: the one the pixel methods edit and the uploaded one that
 * sampling reads. Edits pass through Stored, which fits them to the format, and stay unseen by
 * sampling until Apply copies them over. Apply can also drop the editable copy, after which the
 * methods that need it throw while sampling goes on.
 */
#include "platform/rendering/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/rendering/RenderTexture.h"
#include "platform/text/Format.h"

namespace Engine {

// The mip count follows the longer side: 256x64 gives log2 of 256, plus 1, so 9. The blank fill
// goes through Stored, so an RGB24 texture starts with alpha 1 and the other formats with 0.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height),
      format(format),
      mipmapCount(mipChain ? static_cast<int>(std::floor(std::log2(std::max(width, height)))) + 1 : 1),
      pixels(static_cast<std::size_t>(width) * height, Stored(glm::vec4(0.0f))),
      uploaded(pixels) {}

std::size_t Texture2D::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw std::out_of_range(
            Engine::Format("pixel ({0}, {1}) is outside the {2}x{3} texture", x, y, Width(), Height()));
    return static_cast<std::size_t>(y) * Width() + x;
}

void Texture2D::RequireReadable() const {
    // Must come before any use of Index, which checks against the texture's size and would accept
    // a pixel of the emptied list.
    if (!readable) throw std::logic_error(Engine::Format("texture '{0}' is not readable", Name()));
}

glm::vec4 Texture2D::Stored(const glm::vec4& colour) const {
    switch (format) {
        case TextureFormat::RGBAFloat:
            return colour;
        case TextureFormat::RGB24:
            return glm::vec4(glm::vec3(Quantize8(colour)), 1.0f);
        case TextureFormat::ARGB32:
        case TextureFormat::RGBA32:
        default:
            return Quantize8(colour);
    }
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return pixels[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& colour) {
    RequireReadable();
    pixels[Index(x, y)] = Stored(colour);
}

std::vector<glm::vec4> Texture2D::GetPixels() const {
    RequireReadable();
    return pixels;
}

void Texture2D::SetPixels(const std::vector<glm::vec4>& colours) {
    RequireReadable();
    // Checked up front, because the transform below writes one pixel per colour given.
    if (colours.size() != pixels.size())
        throw std::invalid_argument(Engine::Format("SetPixels needs {0} colours, got {1}", pixels.size(), colours.size()));
    std::transform(colours.begin(), colours.end(), pixels.begin(), [this](const glm::vec4& c) { return Stored(c); });
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    RequireReadable();
    uploaded = pixels;
    DeviceCopyChanged();
    if (makeNoLongerReadable) {
        readable = false;
        pixels.clear();
        pixels.shrink_to_fit();
    }
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RequireReadable();
    auto target = RenderTexture::Active();
    if (!target) throw std::logic_error("ReadPixels needs an active render target");
    // Fractions are cut toward zero, so an x of 10.9 reads from 10.
    int x0 = static_cast<int>(source.x);
    int y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width);
    int h = static_cast<int>(source.height);
    if (x0 < 0 || y0 < 0 || w < 0 || h < 0 || x0 + w > target->Width() || y0 + h > target->Height())
        throw std::out_of_range(Engine::Format("ReadPixels rectangle ({0}, {1}, {2}, {3}) leaves the {4}x{5} target",
                                               x0, y0, w, h, target->Width(), target->Height()));
    // Both rectangles are checked before the first write, so a rejected call changes no pixel; a
    // zero width or height passes and copies nothing.
    if (destX < 0 || destY < 0 || destX + w > Width() || destY + h > Height())
        throw std::out_of_range(Engine::Format("ReadPixels destination ({0}, {1}) size {2}x{3} leaves the {4}x{5} texture",
                                               destX, destY, w, h, Width(), Height()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[Index(destX + x, destY + y)] = Stored(target->DevicePixel(x0 + x, y0 + y));
}

// No range check of its own: x and y must already lie inside the texture.
glm::vec4 Texture2D::DevicePixel(int x, int y) const { return uploaded[static_cast<std::size_t>(y) * Width() + x]; }

}  // namespace Engine
