#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class Texture2D;

// Encodes textures into image files and decodes image files into textures.
class ImageConversion {
public:
    // An 8-bit RGBA PNG of the texture's readable pixels, top row first as image files store them. Throws
    // std::logic_error for an unreadable texture.
    static std::vector<std::uint8_t> EncodeToPng(const Texture2D& texture);
    // An RGBA32 texture with mipmaps from the bytes of a PNG, JPEG, TGA or BMP file, applied and readable.
    // Throws std::invalid_argument when the bytes are not an image of those kinds.
    static std::shared_ptr<Texture2D> DecodeImage(const std::vector<std::uint8_t>& bytes);
    // Reads and decodes an image file; the texture is named after the file. Throws std::runtime_error when
    // the file cannot be read or decoded.
    static std::shared_ptr<Texture2D> LoadImageFile(const std::filesystem::path& file);
};

}  // namespace Engine
