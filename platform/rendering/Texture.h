#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rendering/TextureTypes.h"

namespace Engine {

// Pixel data that materials sample: a plain texture or a render texture. Pixel (0, 0) is the bottom-left
// corner; rows run upward. Every texture keeps what the device would sample (its "uploaded" pixels), which is
// what a material pass reads.
class Texture {
public:
    Texture(int width, int height);
    virtual ~Texture() = default;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Width() const { return width; }
    int Height() const { return height; }
    TextureWrapMode WrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value) { wrapMode = value; }
    FilterMode Filter() const { return filterMode; }
    void SetFilter(FilterMode value) { filterMode = value; }

    // The device's copy of one pixel.
    virtual glm::vec4 DevicePixel(int x, int y) const = 0;
    // Samples the device copy at a texture coordinate, honouring wrap mode and filter.
    glm::vec4 Sample(glm::vec2 uv) const;
    // Counts the changes of the device copy, so that a back end holding its own copy knows when to refresh it.
    unsigned DeviceRevision() const { return deviceRevision; }

protected:
    void DeviceCopyChanged() { ++deviceRevision; }

    // An 8-bit-per-channel store keeps each channel to steps of 1/255 within 0 to 1.
    static glm::vec4 Quantize8(const glm::vec4& colour);

private:
    int WrapIndex(int i, int size) const;
    glm::vec4 Fetch(int x, int y) const;

    std::string name;
    int width;
    int height;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    unsigned deviceRevision = 0;
};

}  // namespace Engine
