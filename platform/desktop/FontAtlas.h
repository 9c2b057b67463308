#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/SystemInfo.h"

namespace Engine {

// Glyphs of one TrueType font (or the first font of a collection) baked into textures, one per pixel size:
// Latin, Latin-1 and Cyrillic always, and any other character the font has as soon as a text asks for it (the
// thousands of CJK characters are far too many to bake up front). Loading a missing or broken font file
// throws std::runtime_error.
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

    // The font file that draws the language: the CJK font for Chinese, Japanese and Korean when it is
    // installed, the Latin and Cyrillic one otherwise.
    static const char* FontFileFor(SystemLanguage language);

    // The texture of the size; quads for the UTF-8 text laid from (0, 0) along the baseline, lines split at
    // '\n' one line height apart. Characters the font lacks show as '?'. A text with characters not baked
    // yet bakes every size again, so take the texture after the layout.
    unsigned Texture(int pixelSize);
    std::vector<Quad> Layout(std::string_view text, int pixelSize);
    glm::vec2 Measure(std::string_view text, int pixelSize);
    float Ascent(int pixelSize);

private:
    struct Baked;
    Baked& Size(int pixelSize);
    // Adds the text's characters that the font has and that are not baked; the sizes baked are dropped then.
    void Learn(std::string_view text);
    void DropSizes();

    std::vector<unsigned char> fontData;
    int fontOffset = 0;
    // Beyond the fixed ranges, in ascending order, each one the font has.
    std::vector<int> extraCodePoints;
    std::set<int> lacking;
    std::map<int, std::unique_ptr<Baked>> sizes;
};

}  // namespace Engine
