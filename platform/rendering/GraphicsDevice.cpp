/*
 * Lends out temporary render textures and keeps returned ones for reuse. A texture goes from the
 * pool, or newly made, to the in-use list, and back on return with the current frame count, which
 * EndOfFrame advances and compares to drop old entries.
 */
#include "platform/rendering/GraphicsDevice.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/rendering/RenderTexture.h"

namespace Engine {

GraphicsDevice::GraphicsDevice(World&) {}

GraphicsDevice& GraphicsDevice::Current() { return World::Current().Module<GraphicsDevice>(); }

void GraphicsDevice::EndOfFrame(float) {
    ++frame;
    // A texture returned at frame 10 stays through frame 25 and is dropped at frame 26, when its
    // age of 16 exceeds 15.
    std::erase_if(pool, [this](const Pooled& p) { return frame - p.releasedFrame > FreeFramesBeforeDrop; });
}

std::shared_ptr<RenderTexture> GraphicsDevice::TakeTemporary(int width, int height, int depthBits,
                                                              RenderTextureFormat format) {
    auto match = std::find_if(pool.begin(), pool.end(), [&](const Pooled& p) {
        const RenderTexture& t = *p.texture;
        return t.Width() == width && t.Height() == height && t.DepthBits() == depthBits && t.Format() == format;
    });
    std::shared_ptr<RenderTexture> texture;
    if (match != pool.end()) {
        // Copied before the erase, which destroys the pool's own reference.
        texture = match->texture;
        pool.erase(match);
    } else {
        texture = std::make_shared<RenderTexture>(width, height, depthBits, format);
        texture->SetName("TempBuffer");
    }
    inUse.push_back(texture);
    return texture;
}

void GraphicsDevice::ReturnTemporary(const std::shared_ptr<RenderTexture>& texture) {
    auto it = std::find(inUse.begin(), inUse.end(), texture);
    // A second return of the same texture throws too, since the first took it off the list.
    if (!texture || it == inUse.end())
        throw std::invalid_argument("ReleaseTemporary was given a render texture that is not a handed-out temporary");
    inUse.erase(it);
    pool.push_back({texture, frame});
}

}  // namespace Engine
