#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Glyphs of one TrueType font baked into textures, one per pixel size, covering Latin, Latin-1 and Cyrillic.
// Loading a missing or broken font file throws std::runtime_error.
class FontAtlas {
public:
    struct Quad {
        glm::vec2 min, max;      // pixels, y down from the pen's baseline origin
        glm::vec2 uvMin, uvMax;
    };

    // Sizes outside these are drawn at the nearest one.
    static constexpr int MinPixelSize = 6;
    static constexpr int MaxPixelSize = 96;

    explicit FontAtlas(const char* fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The texture of the size; quads for the UTF-8 text laid from (0, 0) along the baseline, lines split at
    // '\n' one line height apart. Characters outside the baked ranges show as '?'.
    unsigned Texture(int pixelSize);
    std::vector<Quad> Layout(std::string_view text, int pixelSize);
    glm::vec2 Measure(std::string_view text, int pixelSize);
    float Ascent(int pixelSize);

private:
    struct Baked;
    Baked& Size(int pixelSize);

    std::vector<unsigned char> fontData;
    std::map<int, std::unique_ptr<Baked>> sizes;
};

}  // namespace Engine
