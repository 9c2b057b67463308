/*
 * Converts between textures and image files with the stb encoder and decoder. Loading reads the
 * whole file into memory, decodes it to four 8-bit channels per pixel and fills a new texture;
 * encoding goes the other way, into a PNG held in memory. Both directions flip the rows, so an
 * image that is encoded and decoded again keeps its orientation.
 */
#include "platform/rendering/ImageConversion.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/rendering/Texture2D.h"

#include "platform/text/Format.h"

// The encoder and decoder are compiled into this file alone and kept private to it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

namespace Engine {

namespace {

// Receives encoded bytes from stb. The context is the output vector, and each call adds to its
// end.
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
            // With h = 4, texture row 0 goes to output row 3.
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

std::shared_ptr<Texture2D> ImageConversion::DecodeImage(const std::vector<std::uint8_t>& bytes) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asks for 4 channels whatever the file holds, so the loop below can step by 4 bytes. The
    // deleter frees the pixels on every exit, exceptions included.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!data) throw std::invalid_argument(Format("not a readable image: {0}", stbi_failure_reason()));
    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, true);
    std::vector<glm::vec4> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Image files store the top row first; textures the bottom one.
            const stbi_uc* p = data.get() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            pixels[static_cast<std::size_t>(y) * w + x] = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
        }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> ImageConversion::LoadImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(Format("cannot read image '{0}'", file.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        auto texture = DecodeImage(bytes);
        // The stem drops folder and extension: "art/wood.png" is named "wood".
        texture->SetName(file.stem().string());
        return texture;
    } catch (const std::invalid_argument& e) {
        // Rethrown as the type a failed open gives, with the path added, so callers handle one
        // exception type for both.
        throw std::runtime_error(Format("cannot load image '{0}': {1}", file.string(), e.what()));
    }
}

}  // namespace Engine
