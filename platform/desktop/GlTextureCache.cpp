/*
 * Converts textures to 8-bit RGBA and keeps one OpenGL texture for each, looked up by address. Get
 * reuses a copy while its texture lives and the revision matches; otherwise it deletes the copy
 * and builds another, so a name should be fetched again for each use. Collect removes copies whose
 * texture is gone.
 */
#include "platform/desktop/GlTextureCache.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/rendering/Texture.h"

namespace Engine {

namespace {

// Leaves the new texture bound, and the callers rely on that when they set its filter and wrap
// parameters.
GLuint Upload(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat: break;
    }
    return GL_REPEAT;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white = Upload(1, 1, pixel, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    glDeleteTextures(1, &white);
    for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white;
    auto found = entries.find(texture.get());
    // The expiry check matters because a new texture can take a freed one's address and happen to
    // have the same revision.
    if (found != entries.end() && !found->second.texture.expired() &&
        found->second.revision == texture->DeviceRevision())
        return found->second.id;
    if (found != entries.end()) {
        glDeleteTextures(1, &found->second.id);
        entries.erase(found);
    }
    const int w = texture->Width();
    const int h = texture->Height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec4 c = glm::clamp(texture->DevicePixel(x, y), 0.0f, 1.0f);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 gives 255.5, which
            // is cut to 255.
            for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f);
        }
    const bool point = texture->Filter() == FilterMode::Point;
    const GLuint id = Upload(w, h, rgba.data(), !point);
    // Mipmaps were made only for the smooth filters; a mipmap filter without the full chain would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture->WrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture->WrapMode()));
    // Storing the revision lets the next Get see whether the pixels have changed since this
    // upload.
    entries[texture.get()] = {texture, texture->DeviceRevision(), id};
    return id;
}

void GlTextureCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
