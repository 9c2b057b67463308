#pragma once

#include <memory>
#include <vector>

#include "platform/core/WorldModule.h"
#include "platform/rendering/TextureTypes.h"

namespace Engine {

class RenderTexture;
class World;

// The graphics device of one world: its active render target, its pool of temporary render textures and
// what it supports. Temporaries left unused in the pool for FreeFramesBeforeDrop frames are dropped.
class GraphicsDevice final : public WorldModule {
public:
    static constexpr int FreeFramesBeforeDrop = 15;

    explicit GraphicsDevice(World& world);
    static GraphicsDevice& Current();

    void EndOfFrame(float deltaTime) override;

    const std::shared_ptr<RenderTexture>& ActiveTarget() const { return activeTarget; }
    void SetActiveTarget(std::shared_ptr<RenderTexture> target) { activeTarget = std::move(target); }

    std::shared_ptr<RenderTexture> TakeTemporary(int width, int height, int depthBits, RenderTextureFormat format);
    void ReturnTemporary(const std::shared_ptr<RenderTexture>& texture);
    int TemporariesInUse() const { return static_cast<int>(inUse.size()); }
    int TemporariesInPool() const { return static_cast<int>(pool.size()); }

    // Whether full-screen image passes (blits through materials) are available. Always on here; the back end
    // or a test may turn it off.
    bool SupportsImageEffects() const { return supportsImageEffects; }
    void SetSupportsImageEffects(bool value) { supportsImageEffects = value; }

private:
    struct Pooled {
        std::shared_ptr<RenderTexture> texture;
        long long releasedFrame;
    };

    std::shared_ptr<RenderTexture> activeTarget;
    std::vector<std::shared_ptr<RenderTexture>> inUse;
    std::vector<Pooled> pool;
    long long frame = 0;
    bool supportsImageEffects = true;
};

}  // namespace Engine
