#pragma once

#include <map>
#include <memory>

namespace Engine {

class Texture;

// The device copies of the engine's textures, made from their device pixels on first use, made again when
// the texture's device copy changes (an Apply, a draw into a render texture) and dropped when the texture is
// gone. A null texture binds plain white, so untextured materials need no second shader.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    unsigned Get(const std::shared_ptr<Texture>& texture);
    // Frees the copies of textures that no longer exist.
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        unsigned revision;
        unsigned id;
    };
    unsigned white = 0;
    std::map<const Texture*, Entry> entries;
};

}  // namespace Engine
