/*
 * Keeps a drawable texture's pixels in a vector that is filled by Create() and emptied by
 * Release(). Writing or clearing creates it on demand, while reading an uncreated texture just
 * yields zeros. Each change to the pixels is followed by DeviceCopyChanged(). The pool of
 * temporaries and the active target are left to the current GraphicsDevice.
 */
#include "platform/rendering/RenderTexture.h"

#include <stdexcept>

#include "platform/rendering/GraphicsDevice.h"
#include "platform/text/Format.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), depthBits(depthBits), format(format) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32)
        throw std::invalid_argument(Engine::Format("depth buffer bits must be 0, 16, 24 or 32, got {0}", depthBits));
}

void RenderTexture::Create() {
    // WritePixel and Clear call this each time, so a texture that exists must keep what has been
    // drawn.
    if (created) return;
    pixels.assign(static_cast<std::size_t>(Width()) * Height(), glm::vec4(0.0f));
    created = true;
    DeviceCopyChanged();
}

void RenderTexture::Release() {
    pixels.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory to be given back.
    pixels.shrink_to_fit();
    created = false;
    DeviceCopyChanged();
}

// The two float formats keep the colour unchanged, so ARGBHalf is held at full float precision
// here; the others go through Quantize8.
glm::vec4 RenderTexture::Stored(const glm::vec4& colour) const {
    switch (format) {
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::ARGBFloat:
            return colour;
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32:
        default:
            return Quantize8(colour);
    }
}

glm::vec4 RenderTexture::DevicePixel(int x, int y) const {
    if (!created) return glm::vec4(0.0f);
    // Rows lie one after another: in a texture 4 wide, pixel (1, 2) is element 2 * 4 + 1 = 9.
    return pixels[static_cast<std::size_t>(y) * Width() + x];
}

void RenderTexture::WritePixel(int x, int y, const glm::vec4& colour) {
    // Checked before Create(), so a bad coordinate does not allocate the pixels.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw std::out_of_range(Engine::Format("pixel ({0}, {1}) is outside the {2}x{3} render texture", x, y,
                                               Width(), Height()));
    Create();
    pixels[static_cast<std::size_t>(y) * Width() + x] = Stored(colour);
    DeviceCopyChanged();
}

void RenderTexture::Clear(const glm::vec4& colour) {
    Create();
    pixels.assign(pixels.size(), Stored(colour));
    DeviceCopyChanged();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format) {
    return GraphicsDevice::Current().TakeTemporary(width, height, depthBits, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    GraphicsDevice::Current().ReturnTemporary(texture);
}

std::shared_ptr<RenderTexture> RenderTexture::Active() { return GraphicsDevice::Current().ActiveTarget(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    GraphicsDevice::Current().SetActiveTarget(std::move(texture));
}

}  // namespace Engine
